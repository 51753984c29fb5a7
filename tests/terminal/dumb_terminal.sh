# A terminal that cannot position the cursor is refused with a line on
# stderr and exit code 1, before the terminal is touched.
source "$(dirname "$0")/lib.bash"

"$BIN_DIR/orv-mkboard" "$WORK/board" --users 5 --seed 3 > /dev/null
start "$WORK/board" "TERM=dumb '$BIN_DIR/orv'"
code=$(wait_exit)
[ "$code" = 1 ] || fail "exit code $code, expected 1"
grep -qF "orv: Orvane needs a terminal that can position the cursor; TERM=dumb cannot." "$WORK/stderr" ||
  fail "stderr: $(cat "$WORK/stderr")"
expect_ordinary_screen
echo "ok: TERM=dumb refused"
