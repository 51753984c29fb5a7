# SIGTERM and SIGHUP arriving during Insert UL & DL (raised at the block
# boundary by the fault point): the pass ends there, ORV.LOG says after how
# many records, and the terminal is given back before the program ends as
# that signal would.
source "$(dirname "$0")/lib.bash"

"$BIN_DIR/orv-mkboard" "$WORK/board" --users 5 --seed 3 > /dev/null
for name in TERM HUP; do
  rm -f "$WORK/code" "$WORK/stty" "$WORK/exit" "$WORK/board/ORV.LOG"
  number=$(kill -l "$name")
  start "$WORK/board" "ulimit -c 0; ORV_FAULT_AT=in-place-block-written ORV_FAULT_SIGNAL=$number '$BIN_DIR/orv';" \
    "echo \$? > '$WORK/code'; stty -a > '$WORK/stty'"
  wait_for "[ User #    0 of 4 ]"
  keys M-F6
  wait_for "Do you want to go ahead?"
  keys y
  for _ in $(seq 100); do
    [ -s "$WORK/exit" ] && break
    if screen_text | grep -qF "Up and downloads has been inserted"; then
      echo "skip: built without fault injection"
      exit 0
    fi
    sleep 0.1
  done
  wait_exit > /dev/null
  [ "$(cat "$WORK/code")" = $((128 + number)) ] || fail "SIG$name: exit code $(cat "$WORK/code")"
  expect_cooked "$WORK/stty"
  expect_ordinary_screen
  grep -qF "Insert UL & DL: transfer totals put into the phone fields: stopped by SIG$name after 5 of 5 records" \
    "$WORK/board/ORV.LOG" || fail "SIG$name: ORV.LOG holds: $(cat "$WORK/board/ORV.LOG")"
  tmux kill-session -t "$SESSION"
done
echo "ok: a stop during an in-place pass ends it at a block with a log line and gives the terminal back"
