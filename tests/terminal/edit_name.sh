# Edit the first user's name with F2, save it, leave: USERS.BBS holds the
# new name, capitalised as the editor stores names.
source "$(dirname "$0")/lib.bash"

"$BIN_DIR/orv-mkboard" "$WORK/board" --users 5 --seed 3 > /dev/null
start "$WORK/board" "'$BIN_DIR/orv'"
wait_for "[ User #    0 of 4 ]"
keys F2
wait_for "[ Editing User record # 0 ]"
# C-h is the byte 08h, the other of Backspace and DEL: Ctrl-Backspace, which
# at the first position clears the field.
keys C-h
keys -l "ANNE-MARIE DE LA CRUZ"
keys Escape
wait_for "Do you want to save the changes?"
keys Enter
wait_for "Name        : [Anne-Marie De La Cruz"
keys Escape
code=$(wait_exit)
[ "$code" = 0 ] || fail "exit code $code, expected 0"
name=$(head -c 36 "$WORK/board/USERS.BBS" | tail -c 35 | head -c 21)
[ "$name" = "Anne-Marie De La Cruz" ] || fail "USERS.BBS holds '$name'"
echo "ok: name edited and saved"
