# The mouse: with the setting off no mouse mode is asked of the terminal;
# with mouse = on button reports are asked in the SGR form (no motions),
# given back while a child runs in the Alt-J shell, while stopped, at the
# end and on an ending signal, and a
# click on the key bar, on a menu item and on a list row acts.
source "$(dirname "$0")/lib.bash"

"$BIN_DIR/orv-mkboard" "$WORK/board" --users 25 --seed 7 > /dev/null

# The terminal's mouse modes: 1000 (buttons), 1006 (SGR form), 1002 and
# 1003 (motions).
mouse_modes() { tmux display -p -t "$SESSION" '#{mouse_standard_flag}#{mouse_sgr_flag}#{mouse_button_flag}#{mouse_all_flag}'; }
expect_modes() {
  local modes
  for _ in $(seq 50); do
    modes=$(mouse_modes)
    [ "$modes" = "$1" ] && return 0
    sleep 0.1
  done
  fail "mouse modes are '$modes', expected '$1' ($2)"
}
# click ROW COLUMN: a press and a release of the left button, as the
# terminal reports them in the SGR form.
click() {
  keys -l $'\e'"[<0;$2;$1M"
  keys -l $'\e'"[<0;$2;$1m"
}
end_session() {
  tmux kill-session -t "$SESSION"
  rm -f "$WORK/exit"
}

start "$WORK/board" "'$BIN_DIR/orv'"
wait_for "[ User #    0 of 24 ]"
expect_modes 0000 "setting off"
keys Escape
[ "$(wait_exit)" = 0 ] || fail "orv did not end normally"
end_session

printf 'mouse = on\n' > "$ORV_CONFIG_DIR/ORV.INI"
start "$WORK/board" "SHELL=/bin/sh '$BIN_DIR/orv'"
wait_for "[ User #    0 of 24 ]"
expect_modes 1100 "setting on"

click 25 11  # "2 Edit"
wait_for "[ Editing User record # 0 ]"
keys Escape
wait_for "[ User #    0 of 24 ]"

keys F5
wait_for "Password search"
click 9 35  # "Name search"
wait_for "Please input searchstring"
keys Escape
wait_for "Password search"
click 20 5  # outside the menu
wait_gone "Password search"

keys L
wait_for "List of 25 users"
click 7 20  # the bar to record 4
click 7 20  # and picked
wait_for "[ User #    4 of 24 ]"

keys M-j
wait_for "You are now in the shell"
expect_modes 0000 "a child in the shell"
keys "exit" Enter
wait_for "[ User #    4 of 24 ]"
expect_modes 1100 "back from the shell"

keys Escape
code=$(wait_exit)
[ "$code" = 0 ] || fail "exit code $code, expected 0"
expect_modes 0000 "after the end"
end_session

# Ctrl-Z gives the modes back until fg; an ending signal gives them back.
start_shell "$WORK/board"
keys "'$BIN_DIR/orv'" Enter
wait_for "[ User #    0 of 24 ]"
expect_modes 1100 "started from a shell"
orv=$(program_pid orv)
keys C-z
wait_for "Stopped"
expect_modes 0000 "stopped"
keys "fg" Enter
wait_for "[ User #    0 of 24 ]"
expect_modes 1100 "continued"
kill -TERM "$orv"
wait_for '$'
expect_modes 0000 "ended by SIGTERM"
echo "ok: no mouse mode when off; key bar, menu and list clicks when on; modes given back"
