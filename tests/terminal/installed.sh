# cmake --install into a temporary prefix P: the programs and ORV.HLP in
# P/lib/orvane and nothing else there, links in P/bin, the default ORV.CFG
# and ORV.INI in P/etc/orvane, a manual page for each program in
# P/share/man/man1, the licence in P/share/doc/orvane. Started through the
# link from a board directory, the program finds ORV.HLP beside itself and
# ORV.CFG in P/etc/orvane; the manual pages render without warnings;
# installing again keeps the sysop's ORV.CFG and ORV.INI.
source "$(dirname "$0")/lib.bash"
# Not the settings of whoever runs the test.
unset ORV_CONFIG_DIR
export XDG_CONFIG_HOME="$WORK/config"

P="$WORK/prefix"
install_into_prefix() {
  cmake --install "$BIN_DIR" --prefix "$P" > "$WORK/install.log" 2>&1 || fail "install: $(cat "$WORK/install.log")"
}
install_into_prefix

programs="orv orv-setup orv-mkboard orv-helpc orv-export orv-maint"
[ "$(ls "$P/lib/orvane" | sort | tr '\n' ' ')" = "ORV.HLP orv orv-export orv-helpc orv-maint orv-mkboard orv-setup " ] ||
  fail "P/lib/orvane holds $(ls "$P/lib/orvane")"
for file in ORV.CFG ORV.INI; do
  [ -f "$P/etc/orvane/$file" ] || fail "P/etc/orvane/$file missing"
done
for program in $programs; do
  [ "$(readlink "$P/bin/$program")" = "../lib/orvane/$program" ] || fail "P/bin/$program is not a link to ../lib/orvane"
  page="$P/share/man/man1/$program.1.gz"
  [ -f "$page" ] || fail "no manual page for $program"
  MANWIDTH=80 man --warnings=w -l "$page" > "$WORK/man.out" 2> "$WORK/man.err" || fail "man $program failed: $(cat "$WORK/man.err")"
  [ ! -s "$WORK/man.err" ] || fail "man $program warns: $(cat "$WORK/man.err")"
  grep -q "^ *$program - " "$WORK/man.out" || fail "man page of $program: $(head -5 "$WORK/man.out")"
done
[ -f "$P/share/doc/orvane/copyright" ] || fail "no copyright file"
# Read from files, not pipes: grep -q leaves at its first match, and under
# pipefail the writer's SIGPIPE would fail the test.
"$P/bin/orv" --help > "$WORK/help.out"
grep -qxF "  $P/lib/orvane" "$WORK/help.out" || fail "the installed program does not name P/lib/orvane"

"$P/bin/orv-mkboard" "$WORK/board" --users 5 --seed 3 > /dev/null
start "$WORK/board" "'$P/bin/orv'"
wait_for "[ User #    0 of 4 ]"
keys F1
wait_for "The record viewer"
keys Escape
wait_gone "F1 : Help"
keys Escape
code=$(wait_exit)
[ "$code" = 0 ] || fail "exit code $code, expected 0: $(cat "$WORK/stderr")"

MANWIDTH=80 man -l "$P/share/man/man1/orv.1.gz" > "$WORK/man.out"
grep -q "orv - browse and edit the users of a QuickBBS-format bulletin board" "$WORK/man.out" || fail "man page: $(head "$WORK/man.out")"
for section in SYNOPSIS KEYS FILES SETTINGS ENVIRONMENT "EXIT STATUS" TOOLS; do
  grep -qx "$section" "$WORK/man.out" || fail "man page without $section"
done
# Blanks squeezed: a justified line may hold two between words.
tr -s ' ' < "$WORK/man.out" > "$WORK/man.squeezed"
for topic in "printer_command = " "audit_log = on" "read_only = on" "--read-only" "ORV.LOG" \
  "Some codes have more than one meaning"; do
  grep -qF -- "$topic" "$WORK/man.squeezed" || fail "man page without $topic"
done

# The sysop's own ORV.CFG and ORV.INI outlive a second install.
printf 'sysop' | dd of="$P/etc/orvane/ORV.CFG" bs=1 seek=1700 conv=notrunc 2> /dev/null
cp "$P/etc/orvane/ORV.CFG" "$WORK/sysop.cfg"
echo "sound = off" > "$P/etc/orvane/ORV.INI"
install_into_prefix
cmp -s "$P/etc/orvane/ORV.CFG" "$WORK/sysop.cfg" || fail "installing again changed ORV.CFG"
[ "$(cat "$P/etc/orvane/ORV.INI")" = "sound = off" ] || fail "installing again changed ORV.INI"
echo "ok: installed into a prefix, started through P/bin/orv, ORV.CFG from P/etc/orvane, manual pages"
