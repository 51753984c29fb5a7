# Modes an earlier program left on the terminal (insert mode, here) do not
# garble the screen, neither at the start nor after a child in the Alt-J
# shell; a bracketed paste acts as no key in the viewer and is typed into
# the name field.
source "$(dirname "$0")/lib.bash"

"$BIN_DIR/orv-mkboard" "$WORK/board" --users 25 --seed 7 > /dev/null
printf '#!/bin/sh\nprintf "\\033[4h"\nexec "$@"\n' > "$WORK/insert-mode"
chmod +x "$WORK/insert-mode"
start "$WORK/board" "SHELL=/bin/sh '$WORK/insert-mode' '$BIN_DIR/orv'"
wait_for "[ User #    0 of 24 ]"
keys Down
wait_for "[ User #    1 of 24 ]"
keys Down
wait_for "[ User #    2 of 24 ]"

keys M-j
wait_for "You are now in the shell"
keys "printf '\\033[4h'; exit" Enter
wait_for "[ User #    2 of 24 ]"
keys Down
wait_for "[ User #    3 of 24 ]"
before=$(cat "$WORK/board/USERS.BBS" | od -An -tx1)

# ESC d would be Alt-D: the Deleted mark written at once.
tmux set-buffer -b paste $'\ed1L'
tmux paste-buffer -p -b paste -t "$SESSION"
keys Down
wait_for "[ User #    4 of 24 ]"
[ "$(od -An -tx1 < "$WORK/board/USERS.BBS")" = "$before" ] || fail "the paste changed USERS.BBS"

keys F2
wait_for "[ Editing User record # 4 ]"
keys C-h
tmux set-buffer -b paste $'Pasted\e Name'
tmux paste-buffer -p -b paste -t "$SESSION"
wait_for "Pasted Name"
keys Escape
wait_for "Do you want to save the changes?"
keys Enter
wait_for "Name        : [Pasted Name"
keys Escape
code=$(wait_exit)
[ "$code" = 0 ] || fail "exit code $code, expected 0"
echo "ok: modes set at start and after a child, bracketed paste"
