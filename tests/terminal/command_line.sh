# --version and --help answer on stdout and end with 0 without touching the
# terminal (they run here without any: setsid leaves them no controlling
# terminal); any other argument gets the usage on stderr and exit code 2.
source "$(dirname "$0")/lib.bash"

answer() {  # answer ARGS...: runs orv, leaves out, err and code in $WORK
  local code=0
  setsid -w "$BIN_DIR/orv" "$@" < /dev/null > "$WORK/out" 2> "$WORK/err" || code=$?
  echo "$code" > "$WORK/code"
}

answer --version
[ "$(cat "$WORK/code")" = 0 ] || fail "--version: exit code $(cat "$WORK/code")"
[ "$(cat "$WORK/out")" = "Orvane 1.30" ] || fail "--version printed: $(cat "$WORK/out")"
[ ! -s "$WORK/err" ] || fail "--version wrote to stderr: $(cat "$WORK/err")"

answer --help
[ "$(cat "$WORK/code")" = 0 ] || fail "--help: exit code $(cat "$WORK/code")"
head -1 "$WORK/out" | grep -qx "usage: orv \[--help | --version\]" || fail "--help printed: $(head -1 "$WORK/out")"
grep -qxF "  $BIN_DIR" "$WORK/out" || fail "--help does not name the program's directory $BIN_DIR"
[ ! -s "$WORK/err" ] || fail "--help wrote to stderr: $(cat "$WORK/err")"
cp "$WORK/out" "$WORK/usage"

for wrong in --frobnicate USERS.BBS; do
  answer "$wrong"
  [ "$(cat "$WORK/code")" = 2 ] || fail "$wrong: exit code $(cat "$WORK/code"), expected 2"
  [ ! -s "$WORK/out" ] || fail "$wrong wrote to stdout"
  head -1 "$WORK/err" | grep -qxF "orv: unexpected argument '$wrong'" || fail "$wrong: $(head -1 "$WORK/err")"
  tail -n +2 "$WORK/err" | cmp -s - "$WORK/usage" || fail "$wrong: stderr is not the usage"
done
echo "ok: --version, --help and wrong arguments"
