# "Undo the last pass" in a real terminal: after a sort by orv-maint the Pack
# menu offers it, names the pass and asks; Yes puts the pair before the sort
# back byte for byte. After a second sort the board changes a user: the Sort
# menu's item names that user and asks again before it overwrites the change.
source "$(dirname "$0")/lib.bash"

board="$WORK/board"
"$BIN_DIR/orv-mkboard" "$board" --users 40 --seed 5 > /dev/null
cp "$board/USERS.BBS" "$WORK/users.before"
cp "$board/LASTREAD.BBS" "$WORK/lastread.before"
"$BIN_DIR/orv-maint" --board "$board" --quiet sort --by calls-name || fail "the sort failed"
start "$board" "'$BIN_DIR/orv'"
wait_for "[ User #    0 of 39 ]"
keys F7
wait_for "Undo the last pass"
keys u
wait_for "Put the users back as they were before the last pass:"
wait_for "Sort (times called, name): 40 records in the new order"
keys y
wait_for "The users are back as they were before the last pass:"
keys Enter
wait_gone "The users are back"
keys Escape
wait_gone "Undo the last pass"
cmp -s "$board/USERS.BBS" "$WORK/users.before" || fail "USERS.BBS is not as before the sort"
cmp -s "$board/LASTREAD.BBS" "$WORK/lastread.before" || fail "LASTREAD.BBS is not as before the sort"
keys Escape
code=$(wait_exit)
[ "$code" = 0 ] || fail "exit code $code, expected 0"

tmux kill-session -t "$SESSION"
rm -f "$WORK/exit"

"$BIN_DIR/orv-maint" --board "$board" --quiet sort --by level-name || fail "the second sort failed"
# The board renames user 3 where the record stands.
printf '\x05Carlo' | dd of="$board/USERS.BBS" bs=1 seek=$((3 * 158)) conv=notrunc status=none
start "$board" "'$BIN_DIR/orv'"
wait_for "[ User #    0 of 39 ]"
keys M-F4
wait_for "Undo the last pass"
keys u
wait_for "Put the users back as they were before the last pass:"
keys y
wait_for "1 user differs from what the pass wrote: #3 Carlo"
wait_for "Undo the pass anyway and lose those changes?"
keys y
wait_for "The users are back as they were before the last pass:"
keys Enter
wait_gone "The users are back"
keys Escape
keys Escape
code=$(wait_exit)
[ "$code" = 0 ] || fail "exit code $code, expected 0"
cmp -s "$board/USERS.BBS" "$WORK/users.before" || fail "USERS.BBS is not as before the second sort"
grep -q "Restore of generation 1 (before Sort (security level, name)" "$board/ORV.LOG" || fail "ORV.LOG has no restore line"
echo "ok: both passes undone"
