# A board directory without CONFIG.BBS: error box 9, exit code 9, the
# message on stderr after the terminal is restored.
source "$(dirname "$0")/lib.bash"

mkdir "$WORK/empty"
start "$WORK/empty" "'$BIN_DIR/orv'"
wait_for "ERROR #9"
wait_for "The configurationfile CONFIG.BBS can not be found in"
wait_for "Press ◄─┘ to return to DOS"
keys Enter
code=$(wait_exit)
[ "$code" = 9 ] || fail "exit code $code, expected 9"
grep -q "Error #9: The configurationfile CONFIG.BBS" "$WORK/stderr" || fail "stderr: $(cat "$WORK/stderr")"
echo "ok: fatal error box and exit code"
