#!/usr/bin/env python3
"""Keys timed as the sysop sees them: the real orv of two or more builds on
pseudo-terminals of 80x25, from the key written to the last byte the program
sends for it (the output then quiet for a while), paired in one run.

  sysop_keys.py sort BEFORE_BUILD NOW_BUILD [--runs 9] [--users 32768]
      Alt-F4 and S (security level, name) on a fresh copy of the pair, a new
      orv each time, the key S timed; paired with
      `cp USERS.BBS LASTREAD.BBS DIR/ && sync DIR/USERS.BBS DIR/LASTREAD.BBS`
      as a whole process. NOW is run with its defaults and with backups = 0.
  sysop_keys.py keys BEFORE_BUILD NOW_BUILD [--runs 9] [--steps 100]
      cursor down and up, Alt-S (a toggle) and F8 then Y (add user, on a
      30,000-user board), the two builds alternating key by key.

Each figure is the median of the runs, each run's figure the median of its
keys; the ratio is taken run by run. The load average is printed with each.
"""
import argparse
import os
import pty
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import fcntl
import time

ALT_F4 = b"\x1b[1;3S"
F8 = b"\x1b[19~"
DOWN, UP = b"\x1b[B", b"\x1b[A"
ALT_S = b"\x1bs"


def load():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


class Orv:
    """One orv on a pseudo-terminal, in `board`, settings from `config`."""

    def __init__(self, build, board, config):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(board)
            os.environ.update(TERM="xterm-256color", ORV_CONFIG_DIR=config, XDG_CONFIG_HOME=config)
            os.execv(os.path.join(build, "orv"), ["orv"])
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        self.wait_for(b"User #")
        self.settle(0.3)

    def wait_for(self, text, limit=10.0):
        seen = b""
        deadline = time.monotonic() + limit
        while text not in seen:
            if time.monotonic() > deadline:
                raise RuntimeError("orv did not show %r" % text)
            if select.select([self.fd], [], [], 0.1)[0]:
                seen += os.read(self.fd, 65536)
        return seen

    def settle(self, quiet):
        """Reads until nothing comes for `quiet` s; the time of the last byte."""
        last = None
        while select.select([self.fd], [], [], quiet)[0]:
            if not os.read(self.fd, 65536):
                break
            last = time.monotonic()
        return last

    def timed(self, key, quiet):
        """Milliseconds from `key` written to the last byte sent for it."""
        start = time.monotonic()
        os.write(self.fd, key)
        last = self.settle(quiet)
        return None if last is None else (last - start) * 1000

    def end(self):
        os.kill(self.pid, signal.SIGTERM)
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def median(xs):
    xs = sorted(x for x in xs if x is not None)
    return xs[len(xs) // 2] if xs else float("nan")


def make_board(build, where, users):
    subprocess.run([os.path.join(build, "orv-mkboard"), where, "--users", str(users), "--seed", "1"],
                   check=True, stdout=subprocess.DEVNULL)


def fresh_pair(pristine, board):
    for name in ("USERS.BBS", "LASTREAD.BBS"):
        shutil.copyfile(os.path.join(pristine, name), os.path.join(board, name))
    os.sync()


def report(what, times, against, against_name):
    ratios = [a / b for a, b in zip(times, against) if a is not None and b is not None]
    print("%-34s %8.3f ms against %s %8.3f ms: %.2fx (runs %.2f-%.2f)  load %s" %
          (what, median(times), against_name, median(against), median(ratios), min(ratios), max(ratios), load()))


def sort_figures(args, work):
    pristine = os.path.join(work, "pristine")
    make_board(args.now, pristine, args.users)
    variants = [("before", args.before, ""), ("now, backups = 2", args.now, ""),
                ("now, backups = 0", args.now, "backups = 0\n")]
    places = []
    for i, (_, build, ini) in enumerate(variants):
        board, config = os.path.join(work, "board%d" % i), os.path.join(work, "config%d" % i)
        shutil.copytree(pristine, board)
        os.mkdir(config)
        if ini:
            with open(os.path.join(config, "ORV.INI"), "w") as f:
                f.write(ini)
        places.append((board, config))
    target = os.path.join(work, "copy")
    os.mkdir(target)
    copy = "cp USERS.BBS LASTREAD.BBS '%s/' && sync '%s/USERS.BBS' '%s/LASTREAD.BBS'" % (target, target, target)
    times = {name: [] for name, _, _ in variants}
    copies = []
    print("sort, %d users, load at the start %s" % (args.users, load()))
    for _ in range(args.runs):
        for (name, build, _), (board, config) in zip(variants, places):
            fresh_pair(pristine, board)
            orv = Orv(build, board, config)
            os.write(orv.fd, ALT_F4)
            orv.wait_for(b"Sort")
            orv.settle(0.3)
            times[name].append(orv.timed(b"s", 1.0))
            orv.end()
        for name in ("USERS.BBS", "LASTREAD.BBS"):
            if os.path.exists(os.path.join(target, name)):
                os.remove(os.path.join(target, name))
        os.sync()
        start = time.monotonic()
        subprocess.run(["sh", "-c", copy], cwd=pristine, check=True)
        copies.append((time.monotonic() - start) * 1000)
    for name, _, _ in variants:
        report("sort " + name, times[name], copies, "cp + sync")
    report("sort now (backups = 2)", times["now, backups = 2"], times["before"], "before")
    report("sort now (backups = 0)", times["now, backups = 0"], times["before"], "before")


def key_figures(args, work):
    builds = [("before", args.before), ("now", args.now)]
    boards = {}
    for users in (32768, 30000):
        pristine = os.path.join(work, "pristine%d" % users)
        make_board(args.now, pristine, users)
        for name, _ in builds:
            board = os.path.join(work, "%s%d" % (name, users))
            shutil.copytree(pristine, board)
            boards[name, users] = board
    config = os.path.join(work, "config")
    os.mkdir(config)
    print("keys, load at the start %s" % load())
    for what, users, steps in (("viewer step (down, up)", 32768, args.steps),
                               ("toggle (Alt-S)", 32768, args.steps), ("F8, Y (add user)", 30000, 20)):
        runs = {name: [] for name, _ in builds}
        for _ in range(args.runs):
            orvs = {name: Orv(build, boards[name, users], config) for name, build in builds}
            keys = {name: [] for name, _ in builds}
            for step in range(steps):
                for name, _ in builds:
                    orv = orvs[name]
                    if what.startswith("viewer"):
                        keys[name].append(orv.timed(DOWN if step % 2 == 0 else UP, 0.03))
                    elif what.startswith("toggle"):
                        keys[name].append(orv.timed(ALT_S, 0.03))
                    else:
                        os.write(orv.fd, F8)
                        orv.wait_for(b"Confirmation")
                        orv.settle(0.05)
                        keys[name].append(orv.timed(b"y", 0.1))
                        os.write(orv.fd, b"\x1b")  # out of the new user's editor
                        orv.wait_for(b"Help")
                        orv.settle(0.05)
            for name, _ in builds:
                runs[name].append(median(keys[name]))
                orvs[name].end()
        report(what, runs["now"], runs["before"], "before")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("what", choices=("sort", "keys"))
    parser.add_argument("before")
    parser.add_argument("now")
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--users", type=int, default=32768)
    parser.add_argument("--steps", type=int, default=100)
    args = parser.parse_args()
    args.before, args.now = os.path.abspath(args.before), os.path.abspath(args.now)
    work = tempfile.mkdtemp(dir=args.now)  # the build's file system
    try:
        (sort_figures if args.what == "sort" else key_figures)(args, work)
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    sys.exit(main())
