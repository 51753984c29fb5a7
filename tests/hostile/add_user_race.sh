#!/usr/bin/env bash
# The natural race of add user: orv in a tmux pty adds N users with F8 (each
# confirmed, the form left with Esc) while orv-boardsim adds a caller every
# few ms (LASTREAD.BBS, then USERS.BBS). Afterwards the start-up settling and
# orv-boardsim verify: every caller of the board still there with their own
# last-read record, every user added in orv still there.
#
#   add_user_race.sh BUILD_DIR [N] [DIR] [MS]
#
# DIR: where the board is made (default: the build directory); MS: the
# board's interval (default 5 ms: at about one F8 a second, 100 F8 beside a
# board appending every 2 ms would pass the 32 768 users a board may hold). Prints one
# summary line:
#   add user race: N F8 (A added, B boxes, R restarts, S start-up notices)  lost L  mixed M  (C callers)
# KEEP_BOXES=DIR keeps the board, its log and the screens of the boxes and ends seen.
# Exit 0 when nothing was lost or mixed, 1 otherwise, 2 when the run went wrong.
set -u

build=$(cd "${1:?usage: add_user_race.sh BUILD_DIR [N] [DIR]}" && pwd)
adds=${2:-100}
root=$(cd "${3:-$build}" && pwd)
every=${4:-5}
sim=$build/orv-boardsim
work=$(mktemp -d "$root/orv-f8race.XXXXXX") || exit 2
export TMUX_TMPDIR=$work LANG=C.UTF-8 LC_ALL=C.UTF-8 ORV_CONFIG_DIR=$work/config
session=f8race
cleanup() {
  [[ -z ${board_pid:-} ]] || kill "$board_pid" 2>/dev/null
  tmux kill-server 2>/dev/null
  rm -rf "$work"
}
trap '[[ $BASHPID != "$$" ]] || cleanup' EXIT
mkdir -p "$ORV_CONFIG_DIR" && : >"$ORV_CONFIG_DIR/ORV.INI"

board=$work/board log=$work/board.log
new_user=4e616d65  # "Name", the name orv gives a new user, in the log's hexadecimal
"$build/orv-mkboard" "$board" --users 300 --seed 27 >/dev/null || exit 2
"$sim" start "$board" "$log" || exit 2

screen() { tmux capture-pane -p -t "$session" 2>/dev/null; }
start_orv() {
  tmux kill-session -t "$session" 2>/dev/null
  tmux -f /dev/null new-session -d -s "$session" -x 80 -y 25 \
    "cd '$board' && TERM=xterm-256color '$build/orv' 2>>'$work/orv.err'; echo ended > '$work/ended'; sleep 600"
  rm -f "$work/ended"
  # Start-up's notices are answered and kept; a start that ends is tried again.
  for _ in $(seq 20); do
    case $(wait_for '[ User #' ' Ok ' 'ERROR' 'ended') in
      '[ User #') return 0 ;;
      ' Ok ' | ERROR) ((startup_boxes++)); screen >>"$work/boxes.txt"; tmux send-keys -t "$session" Enter ;;
      ended) ((restarts++))
             tmux kill-session -t "$session" 2>/dev/null
             tmux -f /dev/null new-session -d -s "$session" -x 80 -y 25 \
               "cd '$board' && TERM=xterm-256color '$build/orv' 2>>'$work/orv.err'; echo ended > '$work/ended'; sleep 600"
             rm -f "$work/ended" ;;
      *) break ;;
    esac
  done
  return 1
}
# wait_for TEXT...: until the screen shows one of the texts (10 s at most); prints the one shown.
wait_for() {
  for _ in $(seq 1000); do
    local now
    now=$(screen)
    for text in "$@"; do
      if [[ $now == *"$text"* ]]; then echo "$text"; return 0; fi
    done
    [[ ! -e $work/ended ]] || { echo ended; return 0; }
    sleep 0.01
  done
  return 1
}

added=0 boxes=0 restarts=0 startup_boxes=0
start_orv || { echo "add_user_race.sh: orv did not start: $(screen)" >&2; exit 2; }
"$sim" run "$board" "$log" --every-ms "$every" --kinds append,append-blank 2>"$work/sim.err" &
board_pid=$!
for ((n = 0; n < adds; n++)); do
  tmux send-keys -t "$session" F8
  shown=$(wait_for 'Confirmation' 'ERROR' 'ended') || shown=none
  if [[ $shown == Confirmation ]]; then
    tmux send-keys -t "$session" y
    shown=$(wait_for 'Editing User record' 'ERROR' 'ended') || shown=none
  fi
  case $shown in
    'Editing User record')
      echo "sysop-added $new_user" >>"$log"
      ((added++))
      tmux send-keys -t "$session" Escape
      wait_for '[ User #' >/dev/null ;;
    ended) ((restarts++)); screen >>"$work/boxes.txt"; start_orv || break ;;
    *) ((boxes++)); screen >>"$work/boxes.txt"; tmux send-keys -t "$session" Enter
       if [[ $(wait_for '[ User #' 'ended') == ended ]]; then ((restarts++)); start_orv || break; fi ;;
  esac
done
kill -TERM "$board_pid"
wait "$board_pid"
board_pid=
tmux kill-server 2>/dev/null
"$build/orv-maint" -q --board "$board" flag --set D8 >"$work/settle.out" 2>&1
verdict=$("$sim" verify "$board" "$log" 2>"$work/verify.err")
callers=$(grep -c '^add ' "$log")
case $verdict in
  kept*) lost=0 mixed=0 ;;
  lost*) read -r _ lost _ mixed _ <<<"$verdict"; head -n 5 "$work/verify.err" ;;
  *) echo "add_user_race.sh: verify failed: $(cat "$work/verify.err")" >&2; exit 2 ;;
esac
if [[ -n ${KEEP_BOXES:-} ]]; then
  mkdir -p "$KEEP_BOXES" && cp -a "$work/board" "$log" "$work"/*.txt "$work"/*.err "$KEEP_BOXES"/ 2>/dev/null
fi
((n == adds)) || echo "orv no longer starts after $n F8: $(screen | grep -a -m 1 'ERROR\|Removed')"
echo "add user race: $n of $adds F8 ($added added, $boxes boxes, $restarts restarts, $startup_boxes start-up notices)  lost $lost  mixed $mixed  ($callers callers; $(df --output=fstype "$root" | tail -n 1))"
((lost == 0 && mixed == 0))
