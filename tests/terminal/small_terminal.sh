# Keys typed while the terminal is too small for the screen reach nothing:
# the board's files stay as they are, the program keeps running, and after
# enlarging the terminal the screen is back exactly as it was.
source "$(dirname "$0")/lib.bash"

"$BIN_DIR/orv-mkboard" "$WORK/board" --users 5 --seed 3 > /dev/null
start "$WORK/board" "'$BIN_DIR/orv'"
wait_for "[ User #    0 of 4 ]"
files_before=$(cd "$WORK/board" && md5sum USERS.BBS LASTREAD.BBS)
before=$(screen_text)

tmux resize-window -t "$SESSION" -x 80 -y 24
wait_for "Please enlarge it"
keys M-s Down F2 x y z Escape Enter Escape
# Time for the keys to reach the program while the notice is shown; keys
# arriving late would only make this test fail.
sleep 1
tmux resize-window -t "$SESSION" -x 80 -y 25
wait_for "[ User #    0 of 4 ]"
[ "$(screen_text)" = "$before" ] || fail "the screen is not as it was before the terminal shrank"
[ "$(cd "$WORK/board" && md5sum USERS.BBS LASTREAD.BBS)" = "$files_before" ] || fail "the board's files changed"

keys Down
wait_for "[ User #    1 of 4 ]"
echo "ok: keys discarded while the screen is hidden, the screen back whole"
