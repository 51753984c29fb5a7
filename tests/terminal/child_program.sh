# A child program run by the terminal console gets the terminal in its
# normal mode, the banner first; Ctrl-C reaches the child only; afterwards
# the console's screen is painted whole again, and the console has the
# terminal's foreground back even from a child that kept it; the console's
# signal handlers are off meanwhile.
source "$(dirname "$0")/lib.bash"

cat > "$WORK/child.sh" <<'CHILD'
#!/bin/sh
stty -a > "$1/child-stty"
grep '^SigCgt' /proc/$PPID/status > "$1/parent-caught"
echo "child in $(pwd) with $ORV_PROBE"
read line
exit 3
CHILD
chmod +x "$WORK/child.sh"

start "$WORK" "'$BIN_DIR/orv-console-probe' '$WORK/child.sh' '$WORK'"
wait_for "Ready"
rows_shown() { screen_text | grep -c "^Probe row"; }

keys c
wait_for "child in /tmp with child"
screen_text | grep -qF "Child banner ►" || fail "no banner before the child"
expect_ordinary_screen
expect_cooked "$WORK/child-stty"
# The console's own handlers are off while the child has the terminal.
# A sanitizer build keeps AddressSanitizer's handlers of SIGBUS, SIGFPE and
# SIGSEGV (bits 7, 8 and 11), which are not the console's.
caught=$((16#$(cut -f2 "$WORK/parent-caught")))
if ldd "$BIN_DIR/orv-console-probe" | grep -q libasan; then
  caught=$((caught & ~((1 << 6) | (1 << 7) | (1 << 10))))
fi
[ "$caught" = 0 ] || fail "the console catches signals while the child runs: $(cat "$WORK/parent-caught")"
keys "some text" Enter
wait_for "Child ended with 3"
[ "$(rows_shown)" = 24 ] || fail "the screen is not whole after the child"

keys c
wait_for "child in /tmp with child"
keys C-c
wait_for "Child ended with 130"
[ "$(rows_shown)" = 24 ] || fail "the screen is not whole after the interrupted child"

rm "$WORK/child.sh"
keys c
wait_for "Child not started"
[ "$(rows_shown)" = 24 ] || fail "the screen is not whole after a child that could not start"

keys q
code=$(wait_exit)
[ "$code" = 0 ] || fail "exit code $code, expected 0"

tmux kill-session -t "$SESSION"
rm -f "$WORK/exit"
start "$WORK" "'$BIN_DIR/orv-console-probe' perl -MPOSIX -e 'setpgid(0, 0); \$SIG{TTOU} = q(IGNORE); tcsetpgrp(0, getpgrp()) or die'"
wait_for "Ready"
keys c
wait_for "Child ended with 0"
keys q
code=$(wait_exit)
[ "$code" = 0 ] || fail "exit code $code after a child that kept the foreground, expected 0"
echo "ok: child program with the terminal given back"
