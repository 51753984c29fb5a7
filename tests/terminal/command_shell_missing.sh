# Alt-J with a shell that cannot be started: error box 38 names it, and the
# record screen comes back as it was.
source "$(dirname "$0")/lib.bash"

"$BIN_DIR/orv-mkboard" "$WORK/board" --users 5 --seed 3 > /dev/null
start "$WORK/board" "SHELL=/no/such/shell '$BIN_DIR/orv'"
wait_for "[ User #    0 of 4 ]"
wait_for "1 Help │2 Edit │3 Attr"
before=$(screen_text)
keys M-j
wait_for "ERROR #38"
wait_for "Unable to start the command shell"
wait_for "/no/such/shell"
wait_for "Operation aborted!"
keys Enter
wait_gone "ERROR #38"
[ "$(screen_text)" = "$before" ] || fail "the record screen is not as before"
keys Escape
code=$(wait_exit)
[ "$code" = 0 ] || fail "exit code $code, expected 0"
echo "ok: a shell that cannot be started"
