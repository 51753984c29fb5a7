#!/usr/bin/env bash
# Runs the fuzz targets of a fuzz build (see fuzz/README.md):
#   fuzz/run.sh [--runs N | --seconds S] [--jobs J] [--build DIR] [TARGET...]
# each target for N runs or S seconds (default: 60 seconds), J targets at a
# time (default 1), all targets unless some are named. Each grows its corpus
# in DIR/fuzz-corpus/<target> from the seeds in fuzz/corpus/<target>; what it
# finds goes to DIR/fuzz-findings/<target>/. Prints a line of figures per
# target and fails when any target found something.
set -uo pipefail
cd "$(dirname "$0")/.."

limit=(-max_total_time=60)
jobs=1
build=build-fuzz
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) limit=("-runs=$2"); shift 2 ;;
    --seconds) limit=("-max_total_time=$2"); shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    -*) echo "usage: fuzz/run.sh [--runs N | --seconds S] [--jobs J] [--build DIR] [TARGET...]" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build"/fuzz/fuzz-*; do targets+=("${program##*/fuzz-}"); done
fi

run_target() {
  local target=$1 program="$build/fuzz/fuzz-$1" log="$build/fuzz-logs/$1.log"
  local corpus="$build/fuzz-corpus/$target" findings="$build/fuzz-findings/$target/"
  if [ ! -x "$program" ]; then
    echo "$target: no program $program; build with -DORV_FUZZ=ON" >&2
    return 1
  fi
  mkdir -p "$corpus" "$findings" "${log%/*}"
  "$program" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings" "$corpus" "fuzz/corpus/$target" > "$log" 2>&1
  local status=$?
  local runs seconds
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  seconds=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")
  if [ $status -eq 0 ]; then
    printf '%-14s %10s runs in %5s s, corpus %s inputs, nothing found\n' "$target" "${runs:-?}" "${seconds:-?}" \
      "$(find "$corpus" -type f | wc -l)"
  else
    printf '%-14s FOUND SOMETHING after %s runs: see %s and %s\n' "$target" "${runs:-?}" "$log" "$findings"
    grep -m3 -E 'ERROR|what\(\)|SUMMARY' "$log" | sed 's/^/    /'
  fi
  return $status
}

# The targets that hand their input to a reader of files write it to a
# scratch directory: memory is faster than a disk.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

failed=0
running=0
for target in "${targets[@]}"; do
  run_target "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit $failed
