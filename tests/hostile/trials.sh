#!/usr/bin/env bash
# Hostile-board trials: a pass of orv-maint beside orv-boardsim, which writes
# to the board as a running board does. Each trial stops the pass at one of
# its named steps (kill -9, or SIGTERM/SIGHUP/SIGINT, which it may hold),
# lets the board count a call, add a caller, half add a caller or replace
# USERS.BBS by rename; or holds the pass at the step while the board makes
# its change (its open waiting on the pass's lease) and then stops the pass
# there or lets it go on; runs the board check and the start-up settling, and
# asks orv-boardsim whether every change of the board survived and every
# user kept their last-read record. Random trials stop the pass at a random
# moment while the board writes every 2 ms.
#
#   trials.sh BUILD_DIR [--quick] [--random N] [--users N] [--dirs DIR...]
#
# The stopped trials take a board of --users users (default 300), the random
# ones a board of ten times as many, so that a stop falls inside the pass.
# --quick: the fault-point trials of sort and flag on the first directory only
# (deterministic, for ctest). --random N: N random trials per directory
# (default 75; 0 with --quick). --dirs: where the boards are made, one trial
# set per directory (default: the build directory (ext4 here) and /dev/shm).
# Prints one line per trial that lost or mixed a change, a line per directory
# and set of trials (with what the board's opens waited in the random set),
# and then the summary:
#   hostile trials: N  lost L  mixed M  refused R  gave-up G  done D  stopped S
# Exit 0 when nothing was lost or mixed, 1 otherwise (2: the run went wrong).
# With KEEP_BOARDS=DIR, each trial that lost or mixed leaves its board, log and
# outputs in a directory of DIR. With KNOWN_LOSSES=FILE, trials listed there (one "pass step signal change"
# per line) may lose or mix and are counted apart as "known".
set -u

build=$(cd "${1:?usage: trials.sh BUILD_DIR [--quick] [--random N] [--users N] [--dirs DIR...]}" && pwd)
shift
quick=0 random=75 users=300 dirs=()
while (($#)); do
  case $1 in
    --quick) quick=1 random=0 ;;
    --random) random=$2; shift ;;
    --users) users=$2; shift ;;
    --dirs) shift; while (($#)) && [[ $1 != --* ]]; do dirs+=("$1"); shift; done; continue ;;
    *) echo "trials.sh: unexpected argument '$1'" >&2; exit 2 ;;
  esac
  shift
done
((${#dirs[@]})) || dirs=("$build" /dev/shm)
((quick)) && dirs=("${dirs[0]}")

maint=$build/orv-maint sim=$build/orv-boardsim mkboard=$build/orv-mkboard
for tool in "$maint" "$sim" "$mkboard"; do
  [[ -x $tool ]] || { echo "trials.sh: $tool is not built" >&2; exit 2; }
done

declare -A known=()
if [[ -n ${KNOWN_LOSSES:-} ]]; then
  while read -r line; do [[ -z $line || $line == \#* ]] || known["$line"]=1; done <"$KNOWN_LOSSES"
fi

pair_steps=(users-orv-written lastread-orv-written replacement-checked replacement-marked
            users-bbs-replaced lastread-bbs-replaced lastread-orv-removed leases-released)
in_place_steps=(in-place-block-written leases-released)
signals=(KILL TERM HUP INT)
changes=(call append rename half)
declare -A pass_args=([pack]="pack --deleted" [sort]="sort --by calls-name" [flag]="flag --set C3"
                      [transfer-totals]="transfer-totals")
held_stops=(KILL TERM HUP INT GO)
if ((quick)); then passes=(sort flag); signals=(KILL TERM); held_stops=(GO); else passes=(pack sort flag transfer-totals); fi

counted=(trials lost mixed refused gave-up done stopped)
declare -A count=() set_count=()
for what in "${counted[@]}" known; do count[$what]=0; done

# Counts one finding, in the whole run and in the set of trials running.
add() {
  ((count[$1]++, set_count[$1]++))
}

# "N  lost L  mixed M ..." of the counts named by $1 (count or set_count).
figures() {
  local -n of=$1
  printf '%d' "${of[trials]:-0}"
  for what in "${counted[@]:1}"; do printf '  %s %d' "$what" "${of[$what]:-0}"; done
}

set_summary() {
  echo "  $dir_kind $1: $(figures set_count)"
  set_count=()
}

# The pass's outcome from its exit status and its message.
outcome() {
  local status=$1 err=$2
  if ((status == 0)); then echo done
  elif ((status > 128)); then echo stopped
  elif grep -q 'during the pass' "$err"; then echo gave-up
  else echo refused
  fi
}

# The board's check and the settling that every start does; their outputs
# are added to check.out and settle.out.
check_and_settle() {
  local board=$1 log=$2 work=$3
  "$maint" --board "$board" check >>"$work/check.out" 2>&1
  echo "check exit $?" >>"$work/check.out"
  "$maint" -q --board "$board" flag --set D8 >>"$work/settle.out" 2>&1
  echo "settle exit $?" >>"$work/settle.out"
}

tally() {
  local key=$1 board=$2 log=$3 work=$4 result=$5
  add trials
  add "$result"
  local verdict
  verdict=$("$sim" verify "$board" "$log" 2>"$work/verify.err")
  case $verdict in
    kept*) ;;
    lost*)
      if [[ -n ${known[$key]:-} ]]; then add known; else
        read -r _ lost _ mixed _ <<<"$verdict"
        ((lost == 0)) || add lost
        ((mixed == 0)) || add mixed
      fi
      if [[ -n ${KEEP_BOARDS:-} ]]; then
        local kept=$KEEP_BOARDS/$dir_kind-${key// /-}-${count[trials]}
        mkdir -p "$kept" && cp -a "$board" "$log" "$work"/*.out "$work"/*.err "$kept"/
      fi
      echo "$dir_kind $key ($result): $verdict; $(head -c 300 "$work/settle.out" | tr '\n' ' ')" \
           "| $(head -n 3 "$work/verify.err" | sed 's/^orv-boardsim: //' | tr '\n' ';')" ;;
    *) echo "trials.sh: orv-boardsim verify failed: $(cat "$work/verify.err")" >&2; exit 2 ;;
  esac
}

# A copy of the pristine board ("larger": the random trials' board) and its log.
fresh_board() {
  local work=$1 from=$pristine/${2:-board}
  rm -rf "$work/board" "$work/check.out" "$work/settle.out"
  cp -a "$from" "$work/board"
  cp "$from.log" "$work/board.log"
}

step_trial() {
  local work=$1 pass=$2 step=$3 signal=$4 change=$5
  fresh_board "$work"
  local board=$work/board log=$work/board.log
  local -a env=(ORV_FAULT_AT="$step")
  [[ $signal == KILL ]] || env+=(ORV_FAULT_SIGNAL="$(kill -l "$signal")")
  local status=0 result
  # shellcheck disable=SC2086
  { env "${env[@]}" "$maint" -q --board "$board" ${pass_args[$pass]} >/dev/null 2>"$work/pass.err"; } 2>/dev/null ||
    status=$?
  result=$(outcome "$status" "$work/pass.err")
  case $change in
    half) "$sim" change "$board" "$log" half-blank ;;
    *) "$sim" change "$board" "$log" "$change" ;;
  esac || { echo "trials.sh: orv-boardsim change failed" >&2; exit 2; }
  check_and_settle "$board" "$log" "$work"
  if [[ $change == half ]]; then
    # The board's append whole, the next start settles what the first left.
    "$sim" change "$board" "$log" finish || exit 2
    check_and_settle "$board" "$log" "$work"
  fi
  tally "$pass $step $signal $change" "$board" "$log" "$work" "$result"
}

# The pass held at the step while the board makes its change there (its open
# waits while the pass holds a lease), then stopped by the signal or let go on.
held_trial() {
  local work=$1 pass=$2 step=$3 stop=$4 change=$5
  fresh_board "$work"
  local board=$work/board log=$work/board.log held
  # shellcheck disable=SC2086
  held=$("$sim" held "$board" "$log" "$step" "$stop" "$change" -- "$maint" -q --board "$board" ${pass_args[$pass]} \
           2>"$work/pass.err" >"$work/held.out"; tail -n 1 "$work/held.out") || exit 2
  local status
  case $held in
    "pass exit "*) status=${held#pass exit } ;;
    "pass signal "*) status=$((128 + ${held#pass signal })) ;;
    *) echo "trials.sh: orv-boardsim held: $held $(cat "$work/pass.err")" >&2; exit 2 ;;
  esac
  check_and_settle "$board" "$log" "$work"
  tally "$pass $step held-$stop $change" "$board" "$log" "$work" "$(outcome "$status" "$work/pass.err")"
}

random_trial() {
  local work=$1 pass=$2 signal=$3 delay=$4 seed=$5
  fresh_board "$work" larger
  local board=$work/board log=$work/board.log
  "$sim" run "$board" "$log" --every-ms 2 --seed "$seed" 2>"$work/sim.err" &
  local board_pid=$!
  # shellcheck disable=SC2086
  "$maint" -q --board "$board" ${pass_args[$pass]} >/dev/null 2>"$work/pass.err" &
  local pass_pid=$!
  sleep "$delay"
  kill "-$signal" "$pass_pid" 2>/dev/null
  local status=0 result
  wait "$pass_pid" 2>/dev/null || status=$?
  result=$(outcome "$status" "$work/pass.err")
  kill -TERM "$board_pid"
  local sim_status=0
  wait "$board_pid" || sim_status=$?
  # 143: the stop came before the board's first change, as it began.
  ((sim_status == 0 || sim_status == 143)) || { echo "trials.sh: orv-boardsim run failed ($pass, $signal, status $sim_status): $(cat "$work/sim.err")" >&2; exit 2; }
  sed -n 's/^opens //p' "$log" >>"$work/opens"
  sed -n 's/^waited //p' "$log" >>"$work/waits"
  check_and_settle "$board" "$log" "$work"
  tally "$pass random $signal" "$board" "$log" "$work" "$result"
}

# What the board's opens waited in the random trials: "T opens, W waited
# (over 1 ms): median M ms, worst X ms".
open_waits() {
  local work=$1 opens waited
  opens=$(awk '{ n += $1 } END { print n + 0 }' "$work/opens" 2>/dev/null)
  waited=$(wc -l <"$work/waits" 2>/dev/null || echo 0)
  printf '%s opens, %s waited (over 1 ms)' "$opens" "$waited"
  ((waited == 0)) || sort -g "$work/waits" |
    awk '{ v[NR] = $1 } END { printf ": median %.1f ms, worst %.1f ms", v[int((NR + 1) / 2)], v[NR] }'
}

started=$SECONDS
for root in "${dirs[@]}"; do
  dir_kind=$(df --output=fstype "$root" | tail -n 1)
  work=$(mktemp -d "$(cd "$root" && pwd)/orv-trials.XXXXXX") || exit 2
  # Only this shell cleans up: a child stopped before its exec runs the trap too.
  trap '[[ $BASHPID != "$$" ]] || rm -rf "$work"' EXIT
  pristine=$work/pristine
  mkdir -p "$pristine"
  boards=(board:"$users")
  ((random == 0)) || boards+=(larger:$((users * 10)))
  for made in "${boards[@]}"; do
    "$mkboard" "$pristine/${made%%:*}" --users "${made#*:}" --seed 27 >/dev/null || exit 2
    "$sim" start "$pristine/${made%%:*}" "$pristine/${made%%:*}.log" || exit 2
  done
  for pass in "${passes[@]}"; do
    if [[ $pass == pack || $pass == sort ]]; then steps=("${pair_steps[@]}"); else steps=("${in_place_steps[@]}"); fi
    for step in "${steps[@]}"; do
      for signal in "${signals[@]}"; do
        for change in "${changes[@]}"; do step_trial "$work" "$pass" "$step" "$signal" "$change"; done
      done
    done
  done
  set_summary "stopped at steps"
  for pass in "${passes[@]}"; do
    if [[ $pass == pack || $pass == sort ]]; then steps=("${pair_steps[@]}"); else steps=("${in_place_steps[@]}"); fi
    for step in "${steps[@]}"; do
      for stop in "${held_stops[@]}"; do
        for change in call append rename; do held_trial "$work" "$pass" "$step" "$stop" "$change"; done
      done
    done
  done
  set_summary "held at steps, the board writing"
  RANDOM=27
  all_signals=(KILL TERM HUP INT)
  all_passes=(pack sort flag transfer-totals)
  for ((n = 0; n < random; n++)); do
    random_trial "$work" "${all_passes[RANDOM % 4]}" "${all_signals[RANDOM % 4]}" \
                 "0.0$(printf %02d $((RANDOM % 30)))" "$((RANDOM + n))"
  done
  ((random == 0)) || { set_summary "stopped at random moments"; echo "  $dir_kind the board's opens: $(open_waits "$work")"; }
  rm -rf "$work"
  trap - EXIT
done

printf 'hostile trials: %s' "$(figures count)"
((${#known[@]})) && printf '  known %d' "${count[known]}"
printf '  (%s; %ds)\n' "${dirs[*]}" "$((SECONDS - started))"
((count[lost] == 0 && count[mixed] == 0))
