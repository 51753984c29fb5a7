# Start on a sample board, move, leave with Esc: the closing screen stays.
source "$(dirname "$0")/lib.bash"

"$BIN_DIR/orv-mkboard" "$WORK/board" --users 25 --seed 7 > /dev/null
start "$WORK/board" "'$BIN_DIR/orv'"
wait_for "[ User #    0 of 24 ]"
wait_for "1 Help │2 Edit │3 Attr"
keys Down
wait_for "[ User #    1 of 24 ]"
keys End
wait_for "[ User #   24 of 24 ]"
keys Home PageDown
wait_for "[ User #   10 of 24 ]"
keys Escape
code=$(wait_exit)
[ "$code" = 0 ] || fail "exit code $code, expected 0"
wait_for "You have been drooling on your users for"
wait_for "Thanks for using the"
wait_for "Orvane 1.30"
# The cursor below the text, on row 8 (0-based 7), after the empty row.
cursor=$(tmux display -p -t "$SESSION" '#{cursor_y}')
[ "$cursor" = 7 ] || fail "the cursor is on row $((cursor + 1)), expected 8"
echo "ok: start, move, closing screen"
