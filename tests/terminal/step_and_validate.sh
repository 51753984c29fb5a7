# Shift-F5 and Ctrl-F5 after a name search step through its matches in a
# real terminal; Alt-V then validates the user shown with ORV.INI's preset.
source "$(dirname "$0")/lib.bash"

"$BIN_DIR/orv-mkboard" "$WORK/board" --users 40 --seed 11 --sysop "Quincy Zebulon" > /dev/null
echo "validate_1 = Regular: level 20, +A1" > "$ORV_CONFIG_DIR/ORV.INI"
start "$WORK/board" "'$BIN_DIR/orv'"
wait_for "[ User #    0 of 39 ]"

# Only the sysop is called Zebulon: no other user to step to.
name_search "zebul"
wait_for "List of the 1 found users"
keys Escape
wait_for "Query by criteria"
keys Escape
wait_gone "Find user"
keys S-F5
wait_for "No other user matches the last search"
wait_for "[ User #    0 of 39 ]"

# A criteria search for levels up to 32000 lists every user but the sysop
# (32700): the next match after record 0 is record 1, the one before record
# 1 the last record, by the wrap.
keys F5
wait_for "Query by criteria"
keys q
wait_for "Security level"
keys Enter
keys -l "32000"
keys End Enter
wait_for "List of the 39 found users"
keys Escape
wait_gone "found users"
keys Escape
wait_gone "Find user"
keys S-F5
wait_for "[ User #    1 of 39 ]"
wait_gone "No other user matches"
keys C-F5
wait_for "[ User #   39 of 39 ]"

# Alt-V and the preset's number: the user shown is validated at once.
keys M-v
wait_for "1 Regular: level 20, +A1"
keys 1
wait_gone "Regular"
wait_for "Security    : [   20]"
keys Escape
code=$(wait_exit)
[ "$code" = 0 ] || fail "exit code $code, expected 0"
grep -q "#39 Hanne Taylor: FlagA \"--------\" -> \"X-------\"; SecLvl .* -> 20" "$WORK/board/ORV.LOG" ||
  fail "ORV.LOG: $(cat "$WORK/board/ORV.LOG")"
echo "ok: stepped through the matches and validated with a preset"
