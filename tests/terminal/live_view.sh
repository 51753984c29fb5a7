# The viewer follows the board's writes without a key: a name written into
# USERS.BBS in place, then a USERS.BBS put in its place by rename.
source "$(dirname "$0")/lib.bash"

board="$WORK/board"
"$BIN_DIR/orv-mkboard" "$board" --users 25 --seed 7 > /dev/null
start "$board" "'$BIN_DIR/orv'"
wait_for "[ User #    0 of 24 ]"
keys Down Down
wait_for "[ User #    2 of 24 ]"

# set_name FILE RECORD NAME: the user's name field (a length byte, then the
# text) written in place, as the board writes a record.
set_name() {
  printf "\\x$(printf %02x ${#3})%s" "$3" | dd of="$1" bs=1 seek=$((158 * $2)) conv=notrunc status=none
}

set_name "$board/USERS.BBS" 2 "Written In Place"
wait_for "Name        : [Written In Place"

cp "$board/USERS.BBS" "$board/USERS.NEW"
set_name "$board/USERS.NEW" 2 "Renamed Over"
mv "$board/USERS.NEW" "$board/USERS.BBS"
wait_for "Name        : [Renamed Over"
# Written again, the new file is the one followed.
set_name "$board/USERS.BBS" 2 "After The Rename"
wait_for "Name        : [After The Rename"

keys Escape
code=$(wait_exit)
[ "$code" = 0 ] || fail "exit code $code, expected 0"
echo "ok: live view of writes in place and a replacement by rename"
