#!/usr/bin/env bash
# Pack and sort through orv-maint with the old pair kept (backups = 2) against
# the same pass with backups = 0, paired in one run: 32,768 users, each pass
# on a fresh copy of the board's pair, its own board directory per setting
# (so that each keeps its own generations), median of 9.
#
#   generations.sh BUILD_DIR
set -eu
build=$(cd "${1:?usage: generations.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/orv-mkboard" "$work/kept" --users 32768 --seed 7 > /dev/null
cp -r "$work/kept" "$work/none"
mkdir -p "$work/ini2" "$work/ini0"
echo "backups = 2" > "$work/ini2/ORV.INI"
echo "backups = 0" > "$work/ini0/ORV.INI"
cp "$work/kept/USERS.BBS" "$work/users"
cp "$work/kept/LASTREAD.BBS" "$work/lastread"

# One pass on a fresh pair; its time in microseconds.
timed() {
  local dir=$1 ini=$2; shift 2
  cp "$work/users" "$dir/USERS.BBS"
  cp "$work/lastread" "$dir/LASTREAD.BBS"
  sync
  local start end
  start=$(date +%s%N)
  ORV_CONFIG_DIR=$ini "$build/orv-maint" --board "$dir" -q "$@" > /dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

median() { printf '%s\n' "$@" | sort -n | sed -n 5p; }

for pass in "sort --by calls-name" "pack --level 5"; do
  kept=() none=()
  for _ in $(seq 9); do
    # shellcheck disable=SC2086
    kept+=("$(timed "$work/kept" "$work/ini2" $pass)")
    # shellcheck disable=SC2086
    none+=("$(timed "$work/none" "$work/ini0" $pass)")
  done
  k=$(median "${kept[@]}") n=$(median "${none[@]}")
  echo "$pass: backups = 2 ${k} us, backups = 0 ${n} us: $(awk "BEGIN { printf \"%.2f\", $k / $n }")x"
done
