# Every signal whose default action ends the program, sent while the viewer
# runs: the terminal is given back (its normal modes, the ordinary screen,
# the cursor, autowrap) before the program ends as that signal would.
source "$(dirname "$0")/lib.bash"

"$BIN_DIR/orv-mkboard" "$WORK/board" --users 5 --seed 3 > /dev/null
for name in TERM HUP INT QUIT USR1 USR2 ALRM PIPE TRAP XCPU XFSZ VTALRM PROF SYS PWR; do
  rm -f "$WORK/code" "$WORK/stty" "$WORK/exit"
  start "$WORK/board" "ulimit -c 0; '$BIN_DIR/orv'; echo \$? > '$WORK/code'; stty -a > '$WORK/stty'"
  wait_for "[ User #    0 of 4 ]"
  kill -s "$name" "$(program_pid orv)"
  wait_exit > /dev/null
  expected=$((128 + $(kill -l "$name")))
  [ "$(cat "$WORK/code")" = "$expected" ] || fail "SIG$name: exit code $(cat "$WORK/code"), expected $expected"
  expect_cooked "$WORK/stty"
  expect_ordinary_screen
  screen_text | grep -qF "[ User #" && fail "SIG$name: the program's screen is still shown"
  tmux kill-session -t "$SESSION"
done
echo "ok: the terminal is restored on every signal that ends the program"
