# Pack by user level in a real terminal: F7, P, a level, Enter, Yes. The
# report counts the users removed, USERS.BBS and LASTREAD.BBS lose as many
# records each, the viewer shows record 0 of the smaller file, and nothing of
# the replacement is left in the board directory.
source "$(dirname "$0")/lib.bash"

board="$WORK/board"
"$BIN_DIR/orv-mkboard" "$board" --users 60 --seed 3 > /dev/null
users_before=$(stat -c %s "$board/USERS.BBS")
lastread_before=$(stat -c %s "$board/LASTREAD.BBS")
start "$board" "'$BIN_DIR/orv'"
wait_for "[ User #    0 of 59 ]"
keys Down
keys F7
wait_for "Purge by user level"
keys p
wait_for "Input userlevel:"
keys -l "10"
keys Enter
wait_for "Are you sure that you want to do this?"
keys Enter
wait_for "users has been deleted from your userfile"
removed=$(screen_text | grep -o '[0-9]* users has been deleted' | cut -d' ' -f1)
[ "${removed:-0}" -gt 0 ] || fail "the report counts no removed user"
keys Enter
wait_gone "users has been deleted"
keys Escape
wait_for "[ User #    0 of $((59 - removed)) ]"
keys Escape
code=$(wait_exit)
[ "$code" = 0 ] || fail "exit code $code, expected 0"
[ "$(stat -c %s "$board/USERS.BBS")" = $((users_before - removed * 158)) ] || fail "USERS.BBS has the wrong size"
[ "$(stat -c %s "$board/LASTREAD.BBS")" = $((lastread_before - removed * 400)) ] || fail "LASTREAD.BBS has the wrong size"
leftovers=$(cd "$board" && ls -A | grep -E '\.ORV$|\.RPL$|^\.' || true)
[ -z "$leftovers" ] || fail "left in the board directory: $leftovers"
echo "ok: $removed users packed away"
