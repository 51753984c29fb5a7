# SIGTERM while the viewer runs: the terminal is given back (cooked mode,
# echo, the ordinary screen) before the program ends.
source "$(dirname "$0")/lib.bash"

"$BIN_DIR/orv-mkboard" "$WORK/board" --users 5 --seed 3 > /dev/null
start "$WORK/board" "'$BIN_DIR/orv'; stty -a > '$WORK/stty'"
wait_for "[ User #    0 of 4 ]"
shell_pid=$(tmux list-panes -t "$SESSION" -F '#{pane_pid}')
orv_pid=$(pgrep -P "$shell_pid" -x orv || pgrep -P "$(pgrep -P "$shell_pid" | head -1)" -x orv)
kill -TERM "$orv_pid"
for _ in $(seq 100); do [ -s "$WORK/stty" ] && break; sleep 0.1; done
[ -s "$WORK/stty" ] || fail "stty did not run after the program ended"
grep -qw -- "-icanon" "$WORK/stty" && fail "the terminal was left in raw mode"
grep -qw -- "-echo" "$WORK/stty" && fail "the terminal was left without echo"
screen_text | grep -qF "[ User #" && fail "the program's screen is still shown"
echo "ok: terminal restored after SIGTERM"
