# A locale whose character set cannot show the screen (Latin-1 has no box
# drawing) is refused with a line on stderr and exit code 1, before the
# terminal is touched.
source "$(dirname "$0")/lib.bash"

"$BIN_DIR/orv-mkboard" "$WORK/board" --users 5 --seed 3 > /dev/null
start "$WORK/board" "LC_ALL=en_US.ISO-8859-1 LANG=en_US.ISO-8859-1 '$BIN_DIR/orv'"
code=$(wait_exit)
[ "$code" = 1 ] || fail "exit code $code, expected 1"
grep -qF "orv: Orvane needs a UTF-8 terminal; the locale's character set ISO-8859-1 cannot show" "$WORK/stderr" ||
  fail "stderr: $(cat "$WORK/stderr")"
expect_ordinary_screen
echo "ok: a Latin-1 locale refused"
