# Alt-J: the shell on the ordinary screen, in the board's directory with
# ORV_SHELL=1; Ctrl-C there leaves Orvane running; after exit the record
# screen is back as it was, cursor state included. Twice in a row.
source "$(dirname "$0")/lib.bash"

cursor_flag() { tmux display-message -p -t "$SESSION" '#{cursor_flag}'; }

# Until a fresh "# " prompt stands on the line below "# ^C" (10 s at most).
wait_for_prompt_after_interrupt() {
  for _ in $(seq 100); do
    screen_text | awk 'previous ~ /^# \^C$/ && /^# ?$/ { found = 1 } { previous = $0 } END { exit !found }' && return 0
    sleep 0.1
  done
  fail "no prompt after Ctrl-C"
}

"$BIN_DIR/orv-mkboard" "$WORK/board" --users 25 --seed 7 > /dev/null
start "$WORK/board" "SHELL=/bin/sh '$BIN_DIR/orv'"
wait_for "[ User #    0 of 24 ]"
keys Down
wait_for "[ User #    1 of 24 ]"
wait_for "1 Help │2 Edit │3 Attr"
before=$(screen_text)
cursor_before=$(cursor_flag)

for round in 1 2; do
  keys M-j
  wait_gone "[ User #    1 of 24 ]"
  wait_for "    You are now in the shell - Type exit followed by ◄─┘ to return to O.R.V."
  screen_text | grep -qE "^ +Allocated [1-9][0-9]{0,2}(\.[0-9]{3})* bytes in memory$" || fail "no memory line"
  keys "echo \"\$ORV_SHELL \$PWD\" > shell-$round; echo round-\$((40 + $round))" Enter
  wait_for "round-4$round"
  keys C-c
  # The line discipline flushes what is typed while it delivers SIGINT:
  # type on only once the shell shows its next prompt.
  wait_for_prompt_after_interrupt
  keys "echo still-\$((50 + $round))" Enter
  wait_for "still-5$round"
  keys "exit" Enter
  wait_for "[ User #    1 of 24 ]"
  wait_for "1 Help │2 Edit │3 Attr"
  [ "$(screen_text)" = "$before" ] || fail "round $round: the record screen is not as before"
  [ "$(cursor_flag)" = "$cursor_before" ] || fail "round $round: cursor flag $(cursor_flag), was $cursor_before"
  [ "$(cat "$WORK/board/shell-$round")" = "1 $WORK/board" ] || fail "round $round: the shell saw $(cat "$WORK/board/shell-$round")"
done

keys Escape
code=$(wait_exit)
[ "$code" = 0 ] || fail "exit code $code, expected 0"
echo "ok: Alt-J twice, file written in the shell, screen back"
