# orv --read-only on a board: a command that would write says so in a box
# and does nothing; the board's files and directory stay as they were,
# with no ORV.LOG.
source "$(dirname "$0")/lib.bash"

"$BIN_DIR/orv-mkboard" "$WORK/board" --users 5 --seed 3 > /dev/null
before=$(cd "$WORK/board" && ls -lA --time-style=+%s.%N && sha256sum ./*)
start "$WORK/board" "'$BIN_DIR/orv' --read-only"
wait_for "[ User #    0 of 4 ]"
keys M-d
wait_for "Orvane runs read-only: nothing is written."
keys Enter Down
wait_for "[ User #    1 of 4 ]"
keys Escape
code=$(wait_exit)
[ "$code" = 0 ] || fail "exit code $code, expected 0"
after=$(cd "$WORK/board" && ls -lA --time-style=+%s.%N && sha256sum ./*)
[ "$before" = "$after" ] || fail "the board changed: $(diff <(echo "$before") <(echo "$after"))"
echo "ok: read-only mode writes nothing"
