# --version and --help answer on stdout and end with 0 without touching the
# terminal (they run here without any: setsid leaves them no controlling
# terminal), and fail when stdout cannot take the answer; any other argument
# is named on one line of stderr with the pointer to --help, exit code 2.
# Every tool follows the same convention; orv-mkboard leaves a board alone
# unless --force.
source "$(dirname "$0")/lib.bash"

run_tool() {  # run_tool PROGRAM ARGS...: leaves out, err and code in $WORK
  local program=$1 code=0
  shift
  setsid -w "$BIN_DIR/$program" "$@" < /dev/null > "$WORK/out" 2> "$WORK/err" || code=$?
  echo "$code" > "$WORK/code"
}
answer() { run_tool orv "$@"; }

answer --version
[ "$(cat "$WORK/code")" = 0 ] || fail "--version: exit code $(cat "$WORK/code")"
[ "$(cat "$WORK/out")" = "Orvane 1.30" ] || fail "--version printed: $(cat "$WORK/out")"
[ ! -s "$WORK/err" ] || fail "--version wrote to stderr: $(cat "$WORK/err")"

answer --help
[ "$(cat "$WORK/code")" = 0 ] || fail "--help: exit code $(cat "$WORK/code")"
head -1 "$WORK/out" | grep -qx "usage: orv \[--read-only | --help | --version\]" || fail "--help printed: $(head -1 "$WORK/out")"
grep -qxF "  $BIN_DIR" "$WORK/out" || fail "--help does not name the program's directory $BIN_DIR"
[ ! -s "$WORK/err" ] || fail "--help wrote to stderr: $(cat "$WORK/err")"
cp "$WORK/out" "$WORK/usage"

for wrong in --frobnicate USERS.BBS "--help extra"; do
  # shellcheck disable=SC2086 # "--help extra" is two arguments
  answer $wrong
  [ "$(cat "$WORK/code")" = 2 ] || fail "$wrong: exit code $(cat "$WORK/code"), expected 2"
  [ ! -s "$WORK/out" ] || fail "$wrong wrote to stdout"
  [ "$(wc -l < "$WORK/err")" = 2 ] || fail "$wrong: more than the fault and the pointer to --help: $(cat "$WORK/err")"
  tail -1 "$WORK/err" | grep -qxF "Try 'orv --help'." || fail "$wrong: $(tail -1 "$WORK/err")"
done
head -1 "$WORK/err" | grep -qxF "orv: --help stands alone" || fail "--help extra: $(head -1 "$WORK/err")"

# Every tool: --help and --version on stdout, an unknown option named on one
# line with the pointer to --help.
for program in orv orv-setup orv-mkboard orv-helpc orv-export orv-maint; do
  run_tool "$program" --help
  [ "$(cat "$WORK/code")" = 0 ] || fail "$program --help: exit code $(cat "$WORK/code")"
  head -1 "$WORK/out" | grep -q "^usage: $program " || fail "$program --help printed: $(head -1 "$WORK/out")"
  [ ! -s "$WORK/err" ] || fail "$program --help wrote to stderr: $(cat "$WORK/err")"
  run_tool "$program" --version
  [ "$(cat "$WORK/code")" = 0 ] || fail "$program --version: exit code $(cat "$WORK/code")"
  grep -qx "\(Orvane\|$program (Orvane)\) 1\.30" "$WORK/out" || fail "$program --version printed: $(cat "$WORK/out")"
  run_tool "$program" --frobnicate=1
  [ "$(cat "$WORK/code")" != 0 ] || fail "$program --frobnicate=1: exit code 0"
  printf "%s: unknown option '--frobnicate'\nTry '%s --help'.\n" "$program" "$program" | cmp -s - "$WORK/err" ||
    fail "$program --frobnicate=1: $(cat "$WORK/err")"
  for question in --help --version; do
    code=0
    "$BIN_DIR/$program" "$question" > /dev/full 2> "$WORK/err" || code=$?
    [ "$code" != 0 ] || fail "$program $question > /dev/full: exit code 0"
    grep -qF "$program: cannot write to the standard output" "$WORK/err" || fail "$program $question > /dev/full: $(cat "$WORK/err")"
  done
done

# orv-export and orv-maint name the board's directory they were given.
mkdir "$WORK/empty"
run_tool orv-export "$WORK/empty"
[ "$(cat "$WORK/code")" = 1 ] || fail "orv-export on no board: exit code $(cat "$WORK/code")"
grep -qF "can not be found in the directory $WORK/empty." "$WORK/err" || fail "orv-export on no board: $(cat "$WORK/err")"
run_tool orv-maint check --board="$WORK/empty"
grep -qF "CONFIG.BBS can not be found in the directory $WORK/empty." "$WORK/err" ||
  fail "orv-maint check --board=DIR on no board: $(cat "$WORK/err")"

run_tool orv-mkboard --users=5 "$WORK/board" --seed 3
[ "$(cat "$WORK/code")" = 0 ] || fail "orv-mkboard: $(cat "$WORK/err")"
# The default ORV.CFG already names the answers file in the board's directory.
tail -1 "$WORK/out" | grep -qF "entries in QUESTION.ANS, the questionnaire file the default ORV.CFG names" ||
  fail "orv-mkboard's summary: $(tail -1 "$WORK/out")"
run_tool orv-export --format=json -- "$WORK/board"
[ "$(cat "$WORK/code")" = 0 ] || fail "orv-export --format=json -- DIR: $(cat "$WORK/err")"
[ "$(wc -l < "$WORK/out")" = 5 ] && head -c 1 "$WORK/out" | grep -qF "{" || fail "orv-export --format=json: $(head -1 "$WORK/out")"
cp "$WORK/board/USERS.BBS" "$WORK/users.before"
chmod 0444 "$WORK/board/USERS.BBS"
run_tool orv-mkboard "$WORK/board" --users 7 --seed 4
[ "$(cat "$WORK/code")" = 1 ] || fail "orv-mkboard over a board: exit code $(cat "$WORK/code")"
grep -qF "holds a board already (CONFIG.BBS, USERS.BBS," "$WORK/err" || fail "orv-mkboard over a board: $(cat "$WORK/err")"
cmp -s "$WORK/board/USERS.BBS" "$WORK/users.before" || fail "orv-mkboard replaced USERS.BBS without --force"
run_tool orv-mkboard "$WORK/board" --users 7 --seed 4 --force
[ "$(cat "$WORK/code")" = 0 ] || fail "orv-mkboard --force: $(cat "$WORK/err")"
[ "$(stat -c %s "$WORK/board/USERS.BBS")" = $((7 * 158)) ] || fail "orv-mkboard --force did not replace USERS.BBS"
echo "ok: --version, --help, wrong arguments, every tool's --help and --version, DIR named, orv-mkboard --force"
