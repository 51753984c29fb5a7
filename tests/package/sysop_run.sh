#!/usr/bin/env bash
# sysop_run.sh ROOT: the unpacked package in ROOT run as a sysop who is not
# root (nobody): the program's files belong to root, as the package leaves
# them, the board to the sysop. It must start, show the board and end
# with 0. Needs root (setpriv), tmux.
source "$(dirname "$0")/../terminal/lib.bash" "$1/usr/lib/orvane"
ROOT=$(cd "$1" && pwd)
chmod 0755 "$WORK"

# What the package's postinst writes beside the program.
"$ROOT/usr/lib/orvane/orv-setup" --if-missing "$ROOT/usr/lib/orvane/ORV.CFG" > /dev/null
board="$WORK/board"
"$ROOT/usr/bin/orv-mkboard" "$board" --users 5 --seed 3 > /dev/null
chown -R nobody:nogroup "$board"

start "$board" "setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=/nonexistent '$ROOT/usr/bin/orv'"
wait_for "[ User #    0 of 4 ]"
keys Escape
code=$(wait_exit)
[ "$code" = 0 ] || fail "exit code $code, expected 0: $(cat "$WORK/stderr")"
echo "ok: the unpacked orv run by nobody on nobody's board"
