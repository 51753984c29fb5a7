#!/usr/bin/env bash
# sysop_run.sh ROOT: the unpacked package in ROOT run as a sysop who is not
# root (nobody): the program's files and ROOT/etc/orvane belong to root
# (0644), as the package leaves them, the board to the sysop. It must
# start, show the board and end with 0. Needs root (setpriv), tmux.
source "$(dirname "$0")/../terminal/lib.bash" "$1/usr/lib/orvane"
ROOT=$(cd "$1" && pwd)
chmod 0755 "$WORK"

[ "$(stat -c '%U %a' "$ROOT/etc/orvane/ORV.CFG")" = "root 644" ] || fail "ORV.CFG is $(stat -c '%U %a' "$ROOT/etc/orvane/ORV.CFG")"
board="$WORK/board"
"$ROOT/usr/bin/orv-mkboard" "$board" --users 5 --seed 3 > /dev/null
chown -R nobody:nogroup "$board"

# Unpacked, /etc/orvane is ROOT/etc/orvane: named as the sysop's own place.
start "$board" "setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=/nonexistent ORV_CONFIG_DIR='$ROOT/etc/orvane' '$ROOT/usr/bin/orv'"
wait_for "[ User #    0 of 4 ]"
keys Escape
code=$(wait_exit)
[ "$code" = 0 ] || fail "exit code $code, expected 0: $(cat "$WORK/stderr")"
echo "ok: the unpacked orv run by nobody on nobody's board"
