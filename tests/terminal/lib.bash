# Helpers for the real-terminal tests: run a program in a detached tmux
# session of 80x25, type into it and read its screen.
set -euo pipefail

BIN_DIR=$(cd "$1" && pwd)
WORK=$(mktemp -d)
SESSION="orv-test-$$"
export TMUX_TMPDIR="$WORK"
# The screens are read as UTF-8 whatever the caller's locale.
export LANG=C.UTF-8 LC_ALL=C.UTF-8

cleanup() {
  tmux kill-server 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  screen_text >&2 || true
  exit 1
}

# start DIR COMMAND: runs COMMAND in DIR; its exit code goes to $WORK/exit.
start() {
  local dir=$1; shift
  tmux -f /dev/null new-session -d -s "$SESSION" -x 80 -y 25 \
    "cd '$dir' && TERM=xterm-256color $* 2>'$WORK/stderr'; echo \$? > '$WORK/exit'; sleep 600"
}

screen_text() { tmux capture-pane -p -t "$SESSION"; }

keys() { tmux send-keys -t "$SESSION" "$@"; }

# wait_for TEXT: until the screen shows TEXT (10 s at most).
wait_for() {
  for _ in $(seq 100); do
    if screen_text | grep -qF -- "$1"; then return 0; fi
    sleep 0.1
  done
  fail "the screen never showed: $1"
}

# wait_gone TEXT: until the screen no longer shows TEXT (10 s at most).
wait_gone() {
  for _ in $(seq 100); do
    if ! screen_text | grep -qF -- "$1"; then return 0; fi
    sleep 0.1
  done
  fail "the screen still shows: $1"
}

# wait_exit: the program's exit code.
wait_exit() {
  for _ in $(seq 100); do
    if [ -s "$WORK/exit" ]; then cat "$WORK/exit"; return 0; fi
    sleep 0.1
  done
  fail "the program did not end"
}
