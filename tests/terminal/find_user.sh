# F5, a name search, Enter on the match: the viewer shows that user.
source "$(dirname "$0")/lib.bash"

"$BIN_DIR/orv-mkboard" "$WORK/board" --users 40 --seed 11 --sysop "Quincy Zebulon" > /dev/null
start "$WORK/board" "'$BIN_DIR/orv'"
wait_for "[ User #    0 of 39 ]"
keys End
wait_for "[ User #   39 of 39 ]"
name_search "zebul"
wait_for "List of the 1 found users"
wait_for "   0  Quincy Zebulon"
keys Enter
wait_for "[ User #    0 of 39 ]"
wait_for "Name        : [Quincy Zebulon"
wait_gone "Find user"
keys Escape
code=$(wait_exit)
[ "$code" = 0 ] || fail "exit code $code, expected 0"
echo "ok: found and picked"
