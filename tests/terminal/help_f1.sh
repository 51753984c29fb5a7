# F1 in the viewer opens the help on the viewer's page; Esc gives the record
# screen back as it was.
source "$(dirname "$0")/lib.bash"

"$BIN_DIR/orv-mkboard" "$WORK/board" --users 5 --seed 3 > /dev/null
start "$WORK/board" "'$BIN_DIR/orv'"
wait_for "[ User #    0 of 4 ]"
before=$(screen_text)
keys F1
wait_for "The record viewer"
wait_for "F1 : Help"
keys Escape
wait_gone "F1 : Help"
[ "$(screen_text)" = "$before" ] || fail "the record screen was not restored"
keys Escape
code=$(wait_exit)
[ "$code" = 0 ] || fail "exit code $code, expected 0"
echo "ok: help opened with F1 and left with Esc"
