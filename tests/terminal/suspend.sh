# Stopping Orvane from an interactive shell, by SIGTSTP from outside and by
# Ctrl-Z: the terminal is given back in its normal mode while it is stopped,
# and after fg the screen is whole again and a key acts at once.
source "$(dirname "$0")/lib.bash"

"$BIN_DIR/orv-mkboard" "$WORK/board" --users 5 --seed 3 > /dev/null
start_shell "$WORK/board"
keys "'$BIN_DIR/orv'" Enter
wait_for "[ User #    0 of 4 ]"
orv=$(program_pid orv)

round=0
for stop in "kill -TSTP $orv" "keys C-z"; do
  round=$((round + 1))
  keys Down
  wait_for "[ User #    $round of 4 ]"
  before=$(screen_text)
  $stop
  expect_ordinary_screen
  wait_for "Stopped"
  keys "stty -a > '$WORK/stty$round'" Enter
  for _ in $(seq 50); do [ -s "$WORK/stty$round" ] && break; sleep 0.1; done
  expect_cooked "$WORK/stty$round"
  keys "fg" Enter
  wait_for "[ User #    $round of 4 ]"
  [ "$(screen_text)" = "$before" ] || fail "after fg ($stop) the screen is not as it was"
done

keys Down
wait_for "[ User #    3 of 4 ]"
keys Escape
wait_for "Thanks for using the"
expect_ordinary_screen
echo "ok: suspended and continued by SIGTSTP and by Ctrl-Z"
