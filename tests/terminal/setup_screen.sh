# orv-setup on a terminal: a flag description and a colour changed on the
# setup screen, saved on leaving; orv shows the new description. Without a
# terminal the screen is refused.
source "$(dirname "$0")/lib.bash"

"$BIN_DIR/orv-mkboard" "$WORK/board" --users 5 --seed 3 > /dev/null
"$BIN_DIR/orv-setup" --defaults "$ORV_CONFIG_DIR/ORV.CFG" > /dev/null
start "$WORK" "'$BIN_DIR/orv-setup'"
wait_for "Questionnaire file"
keys f
wait_for "A1 ···············Sysop area access"
keys Enter
wait_for "The description of A1"
# C-h: Ctrl-Backspace, which at the first position clears the field.
keys C-h
keys -l "Systemoperatør"
keys Enter
wait_for "A1 ··················Systemoperatør"
keys Escape
wait_for "Leave setup"
keys c
wait_for "Main text:"
keys Right
wait_for "dark grey on blue"
keys Enter
wait_for "Leave setup"
keys Escape
wait_for "Do you want to save the changes?"
keys Enter
code=$(wait_exit)
[ "$code" = 0 ] || fail "exit code $code, expected 0"
grep -qF "Wrote $ORV_CONFIG_DIR/ORV.CFG" "$WORK/stderr" && fail "the result went to stderr"
[ "$("$BIN_DIR/orv-setup" --get flag_A1)" = "Systemoperatør" ] || fail "flag_A1 is $("$BIN_DIR/orv-setup" --get flag_A1)"
[ "$("$BIN_DIR/orv-setup" --get main_text)" = "dark grey on blue" ] || fail "main_text was not saved"

# orv reads the sysop's own ORV.CFG: the flags editor shows the description.
tmux kill-server
start "$WORK/board" "'$BIN_DIR/orv'"
wait_for "[ User #    0 of 4 ]"
keys F4
wait_for "Systemoperatør"
keys Escape
wait_for "Do you want to save the changes?"
keys n
wait_gone "Systemoperatør"
keys Escape
code=$(wait_exit)
[ "$code" = 0 ] || fail "orv ended with $code"

before=$(md5sum < "$ORV_CONFIG_DIR/ORV.CFG")
set +e
setsid -w "$BIN_DIR/orv-setup" < /dev/null > "$WORK/out" 2> "$WORK/err"
code=$?
set -e
[ "$code" = 2 ] || fail "without a terminal: exit code $code, expected 2"
grep -q "terminal" "$WORK/err" || fail "without a terminal it said: $(cat "$WORK/err")"
[ "$(md5sum < "$ORV_CONFIG_DIR/ORV.CFG")" = "$before" ] || fail "ORV.CFG changed without a terminal"
echo "ok: setup screen saved the changes; no screen without a terminal"
