# The printer is the print spooler on PATH: a stand-in lp records its
# arguments and the text it gets, as UTF-8. PATH holds nothing else, so no
# real spooler is ever reached. Esc gives up on a spooler that takes nothing.
source "$(dirname "$0")/lib.bash"

mkdir "$WORK/bin"
cat > "$WORK/bin/lp" <<SPOOLER
#!/bin/sh
PATH=/usr/bin:/bin
printf '%s\n' "\$@" > '$WORK/lp.args'
cat > '$WORK/lp.in'
SPOOLER
chmod +x "$WORK/bin/lp"

start "$WORK" "PATH='$WORK/bin' '$BIN_DIR/orv-console-probe'"
wait_for "Ready"
keys p
wait_for "Printer ready yes, printed yes"
[ "$(cat "$WORK/lp.args")" = "" ] || fail "lp got arguments: $(cat "$WORK/lp.args")"
printf 'Probe page ø─\r\n' | cmp -s - "$WORK/lp.in" || fail "lp got: $(od -c "$WORK/lp.in")"

# A spooler that takes nothing: Esc gives up on it long before its patience ends.
printf '#!/bin/sh\nexec /bin/sleep 600\n' > "$WORK/bin/lp"
keys p
sleep 0.5
keys Escape
wait_for "Printer ready yes, printed no"

rm "$WORK/bin/lp"
keys p
wait_for "Printer ready no, printed no"
keys q
wait_exit > /dev/null
echo "ok: printing through the spooler"
