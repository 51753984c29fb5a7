# Helpers for the real-terminal tests: run a program in a detached tmux
# session of 80x25, type into it and read its screen.
set -euo pipefail

BIN_DIR=$(cd "$1" && pwd)
WORK=$(mktemp -d)
SESSION="orv-test-$$"
export TMUX_TMPDIR="$WORK"
# The screens are read as UTF-8 whatever the caller's locale.
export LANG=C.UTF-8 LC_ALL=C.UTF-8

cleanup() {
  tmux kill-server 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# The settings of whoever runs the tests are never read: the sysop's own
# places of ORV.CFG and ORV.INI are the test's own, with an empty ORV.INI, so
# that the programs take ORV.CFG from beside them and no settings at all.
export ORV_CONFIG_DIR="$WORK/config" XDG_CONFIG_HOME="$WORK/xdg"
mkdir -p "$ORV_CONFIG_DIR"
: > "$ORV_CONFIG_DIR/ORV.INI"

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  screen_text >&2 || true
  exit 1
}

# new_session COMMAND: a detached 80x25 session running COMMAND. A server
# that is still shutting down after the last session was killed refuses
# the first try, so it is tried again.
new_session() {
  for _ in $(seq 20); do
    tmux -f /dev/null new-session -d -s "$SESSION" -x 80 -y 25 "$1" 2>/dev/null && return 0
    sleep 0.1
    tmux has-session -t "$SESSION" 2>/dev/null && return 0
  done
  fail "tmux did not start a session"
}

# start DIR COMMAND: runs COMMAND in DIR; its exit code goes to $WORK/exit.
start() {
  local dir=$1; shift
  new_session "cd '$dir' && TERM=xterm-256color $* 2>'$WORK/stderr'; echo \$? > '$WORK/exit'; sleep 600"
}

screen_text() { tmux capture-pane -p -t "$SESSION"; }

keys() { tmux send-keys -t "$SESSION" "$@"; }

# name_search TEXT: F5's name search for TEXT, up to the list of the users
# found (or the notice that none was).
name_search() {
  keys F5
  wait_for "Password search"
  keys Enter
  wait_for "Please input searchstring"
  keys -l "$1"
  keys Enter
}

# wait_for TEXT: until the screen shows TEXT (10 s at most).
wait_for() {
  for _ in $(seq 100); do
    if screen_text | grep -qF -- "$1"; then return 0; fi
    sleep 0.1
  done
  fail "the screen never showed: $1"
}

# wait_gone TEXT: until the screen no longer shows TEXT (10 s at most).
wait_gone() {
  for _ in $(seq 100); do
    if ! screen_text | grep -qF -- "$1"; then return 0; fi
    sleep 0.1
  done
  fail "the screen still shows: $1"
}

# wait_exit: the program's exit code.
wait_exit() {
  for _ in $(seq 100); do
    if [ -s "$WORK/exit" ]; then cat "$WORK/exit"; return 0; fi
    sleep 0.1
  done
  fail "the program did not end"
}

# start_shell DIR: an interactive shell with job control in DIR, prompt "$ ".
start_shell() {
  new_session "cd '$1' && TERM=xterm-256color PS1='$ ' exec bash --norc --noprofile -i"
  wait_for '$'
}

# program_pid NAME: the process NAME started by the pane's shell.
program_pid() {
  local shell_pid
  shell_pid=$(tmux list-panes -t "$SESSION" -F '#{pane_pid}')
  for _ in $(seq 50); do
    pgrep -P "$shell_pid" -x "$1" && return 0
    sleep 0.1
  done
  fail "no process $1 under the shell"
}

# expect_ordinary_screen: the terminal shows (within 10 s) its ordinary
# screen, the cursor, autowrap on and the normal keypad.
expect_ordinary_screen() {
  local modes
  for _ in $(seq 100); do
    modes=$(tmux display -p -t "$SESSION" '#{alternate_on} #{cursor_flag} #{wrap_flag} #{keypad_flag}')
    [ "$modes" = "0 1 1 0" ] && return 0
    sleep 0.1
  done
  fail "alternate screen, cursor, autowrap, keypad are '$modes', expected '0 1 1 0'"
}

# expect_cooked FILE: the output of stty -a in FILE shows the normal modes.
expect_cooked() {
  [ -s "$1" ] || fail "no stty output in $1"
  for mode in icanon echo isig icrnl opost; do
    grep -qw -- "-$mode" "$1" && fail "the terminal was left with -$mode"
  done
  return 0
}
