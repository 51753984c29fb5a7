# F9 in the viewer: choose the City column, send the list to a file with the
# default name; USERLIST.ORV holds the heading, every user, the banner and
# the end-of-file character.
source "$(dirname "$0")/lib.bash"

"$BIN_DIR/orv-mkboard" "$WORK/board" --users 5 --seed 3 > /dev/null
start "$WORK/board" "'$BIN_DIR/orv'"
wait_for "[ User #    0 of 4 ]"
keys F9
wait_for "Choose fields"
keys Space
wait_for "Total output length : 53"
keys Enter
wait_for "Destination"
keys f
wait_for "Filename to dump to : USERLIST.ORV"
keys Enter
wait_for 'Userlist has been dumped to "USERLIST.ORV"'
keys Enter
wait_gone "Userlist has been dumped"
keys Escape
code=$(wait_exit)
[ "$code" = 0 ] || fail "exit code $code, expected 0"
list="$WORK/board/USERLIST.ORV"
[ -f "$list" ] || fail "no USERLIST.ORV"
heading=$(head -n 1 "$list" | tr -d '\r')
[ "$heading" = "  No   Name                     City              " ] || fail "heading '$heading'"
users=$(grep -c '^ *[0-9]* : ' "$list")
[ "$users" = 5 ] || fail "$users user lines, expected 5"
[ "$(tail -c 1 "$list" | od -An -tx1 | tr -d ' ')" = 1a ] || fail "the file does not end with 1Ah"
echo "ok: user list written to USERLIST.ORV"
