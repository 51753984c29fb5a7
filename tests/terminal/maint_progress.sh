# orv-maint on a terminal: a pass shows its progress on one line of stderr,
# takes it off again and leaves the summary line; it never switches to the
# alternate screen. With stderr not a terminal it shows no progress at all.
source "$(dirname "$0")/lib.bash"

"$BIN_DIR/orv-mkboard" "$WORK/board" --users 2000 --seed 7 > /dev/null
start_shell "$WORK/board"
tmux pipe-pane -t "$SESSION" -o "cat >> '$WORK/output'"
keys "'$BIN_DIR/orv-maint' sort --by level-name; echo \"exit \$?\"" Enter
wait_for "exit 0"
screen_text | grep -qxF "sort (security level, name): 2000 records in the new order" ||
  fail "no summary line"
grep -qF "orv-maint: sort: 100%" "$WORK/output" || fail "no progress line: $(cat -v "$WORK/output")"
if grep -qF $'\e[?1049h' "$WORK/output"; then fail "the alternate screen was taken"; fi
expect_ordinary_screen

"$BIN_DIR/orv-maint" --board "$WORK/board" pack --level 5 > "$WORK/out" 2> "$WORK/err" || fail "pack: exit code $?"
grep -q "^pack (level 5 and below): [0-9]* of 2000 records removed$" "$WORK/out" || fail "pack: $(cat "$WORK/out")"
[ ! -s "$WORK/err" ] || fail "progress with stderr not a terminal: $(cat -v "$WORK/err")"
echo "ok"
