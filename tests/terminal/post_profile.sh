# Alt-F9 on the first user: the dump is written, posted to board 1, and the
# sample board's empty message base holds message 1 afterwards.
source "$(dirname "$0")/lib.bash"

"$BIN_DIR/orv-mkboard" "$WORK/board" --users 5 --seed 3 > /dev/null
start "$WORK/board" "'$BIN_DIR/orv'"
wait_for "[ User #    0 of 4 ]"
keys M-F9
# The default ORV.CFG names the sample board's QUESTION.ANS, which holds no
# answers of this user.
wait_for "ERROR #22"
keys Enter
wait_for "Do you want to generate a message for the user ? (y/N)"
keys y
wait_for "Please enter board-number:"
keys Enter
wait_for "Message written to"
keys Enter
wait_gone "Message written to"
keys Escape
code=$(wait_exit)
[ "$code" = 0 ] || fail "exit code $code, expected 0"

hex() { od -An -tx1 -v "$WORK/board/$1" | tr -d ' \n'; }
[ "$(stat -c %a "$WORK/board/0.ORV")" = 600 ] || fail "0.ORV is not owner-only"
[ "$(hex MSGIDX.BBS)" = 010001 ] || fail "MSGIDX.BBS holds $(hex MSGIDX.BBS)"
[ "$(head -c 8 "$WORK/board/MSGINFO.BBS" | od -An -tx1 | tr -d ' \n')" = 0000010001000100 ] ||
  fail "MSGINFO.BBS counters are wrong"
[ "$(stat -c %s "$WORK/board/MSGHDR.BBS")" = 187 ] || fail "MSGHDR.BBS is not one header"
[ "$(stat -c %s "$WORK/board/MSGTOIDX.BBS")" = 36 ] || fail "MSGTOIDX.BBS is not one name"
dump=$(($(stat -c %s "$WORK/board/0.ORV") - 1))
[ "$(stat -c %s "$WORK/board/MSGTXT.BBS")" = $(( (dump + 254) / 255 * 256 )) ] || fail "MSGTXT.BBS has the wrong size"
cmp -s <(head -c 256 "$WORK/board/MSGTXT.BBS" | tail -c 255) <(head -c 255 "$WORK/board/0.ORV") ||
  fail "the first text block is not the start of the dump"
echo "ok: profile dumped and posted to board 1"
