#!/usr/bin/env bash
# Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/,
# made by the project's own tools from a normal build:
#   fuzz/make-corpus.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C  # board text is code page bytes, not UTF-8
build=${1:-build}
for tool in orv-mkboard orv-setup orv-helpc; do
  [ -x "$build/$tool" ] || { echo "make-corpus: $build/$tool is missing; build first" >&2; exit 1; }
done

corpus=fuzz/corpus
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in users-bbs lastread-bbs sysinfo-bbs config-bbs orv-cfg orv-ini orv-setup-set help-file help-source key-decoder key-decoder-pieces \
              answers-file message-base start-up-files orv-maint-arguments orv-maint-check orv-maint-passes; do
  rm -rf "${corpus:?}/$target"
  mkdir -p "$corpus/$target"
done

# Boards: a few users, with and without extended last-read, a Nordic sysop.
board() {
  local name=$1
  shift
  "$build/orv-mkboard" "$work/$name" "$@" > /dev/null
  cp "$work/$name/USERS.BBS" "$corpus/users-bbs/$name"
  cp "$work/$name/SYSINFO.BBS" "$corpus/sysinfo-bbs/$name"
  cp "$work/$name/CONFIG.BBS" "$corpus/config-bbs/$name"
  if [ -f "$work/$name/LASTREAD.BBS" ]; then cp "$work/$name/LASTREAD.BBS" "$corpus/lastread-bbs/$name"; fi
  # The answers file behind the name of its first user.
  if [ -s "$work/$name/QUESTION.ANS" ]; then
    { sed -n '1s/^\*\** \(.*\) \(answered\|completed\) .*/\1/p' "$work/$name/QUESTION.ANS"
      cat "$work/$name/QUESTION.ANS"; } > "$corpus/answers-file/$name"
  fi
  # Posting to the board's empty message base: the board, the lengths of
  # MSGTXT.BBS (3 bytes), MSGIDX.BBS, MSGHDR.BBS, MSGTOIDX.BBS, MSGINFO.BBS
  # (2 bytes each), MSGINFO.BBS, the addressee's line and the text.
  { printf '\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x96\x01'; cat "$work/$name/MSGINFO.BBS"
    printf 'Ola Nordmann\nThe profile of Ola Nordmann.\r\n'; } > "$corpus/message-base/$name"
}
board one-user --users 1 --seed 1
board no-lastread --users 3 --seed 7 --no-lastread
board nordic-sysop --users 6 --seed 42 --sysop "Åse Ødegård"
# A part record behind the last whole one.
{ cat "$work/nordic-sysop/USERS.BBS"; head -c 57 "$work/nordic-sysop/USERS.BBS"; } > "$corpus/users-bbs/part-record"

"$build/orv-setup" --defaults "$corpus/orv-cfg/default" > /dev/null
# Shorter than their record: up to the extended last-read byte, and a part of ORV.CFG.
head -c 806 "$work/nordic-sysop/CONFIG.BBS" > "$corpus/config-bbs/short"
head -c 1000 "$corpus/orv-cfg/default" > "$corpus/orv-cfg/short"

# orv-setup --set: a byte (1: --force, 2: no file there), the settings a
# line each up to a NUL ("\x01" and a byte name a key by its number), then
# the file: the default one, a longer one and a cut one.
setup_seed() { { printf "$2"; if [ $# -gt 2 ]; then cat "$3"; fi; } > "$corpus/orv-setup-set/$1"; }
setup_seed values '\x00upgrade_level=20\nmain_text = blink yellow on blue\nflag_A1="  A1 "\nborder_colour=255\n\0' \
  "$corpus/orv-cfg/default"
{ cat "$corpus/orv-cfg/default"; printf 'bytes behind the record'; } > "$work/longer.cfg"
setup_seed longer-forced '\x01menu_bar=light cyan on red\nvalue=0x4F\n\0' "$work/longer.cfg"
setup_seed cut '\x00upgrade_level=20\n\0' "$corpus/orv-cfg/short"
setup_seed longer-unforced '\x00flag_D8=Staff\n\0' "$work/longer.cfg"
setup_seed key-numbers '\x00\x01\x02''3\n\x01\x05  Regular users\n\0' "$corpus/orv-cfg/default"
setup_seed colour-words '\x00menu_bar=Blink Light Gray on Red\nshadow=0x07\nerror_text=yellow on dark grey\n\0' \
  "$corpus/orv-cfg/default"
setup_seed refused-value '\x00flag_B2=kept\nborder_colour=300\n\0' "$corpus/orv-cfg/default"
setup_seed no-file '\x02title=white on blue\n\0'

# ORV.INI: the settings of the README, then the environment's values
# (after NUL bytes).
printf 'sound = off\nesc_delay_ms = 25\nnew_user_password = Welcome1\n' > "$corpus/orv-ini/all-keys"
printf '# comment\n; comment\r\nsound=yes\nesc_delay_ms = 99999\nvolume = 3\nnew_user_password = far too long a password\n' \
  > "$corpus/orv-ini/ignored-lines"
printf 'sound = on\n\0off\0''120' > "$corpus/orv-ini/environment"
printf 'validate_1 = Regular: level 20, +A1, +B3, -D8\nvalidate_9 = Staff:limits,level 100\nvalidate_2 = Bad: +A1, -A1\n' \
  > "$corpus/orv-ini/validation-presets"

# The help source and the help file with keys for the viewer behind it:
# pairs of (character, scan code), the context byte and the count of keys.
cp help/ORV.HLP.src "$corpus/help-source/ORV.HLP.src"
printf '.case-sensitive\n.page Index\n{Next|Two}\n.page Two\nText \\x1B\n.more More\n{Index}\n' > "$corpus/help-source/small"
"$build/orv-helpc" help/ORV.HLP.src "$work/ORV.HLP"
key() { printf "\\x$1\\x$2"; }
{
  cat "$work/ORV.HLP"
  key 00 50; key 00 4D; key 00 48; key 0D 1C   # Down, Right, Up, Enter
  key 00 51; key 00 49; key 00 68; key 00 3B   # PgDn, PgUp, Alt-F1, F1
  key 1B 01; key 4B 25; key 46 21; key 4C 26   # Esc (closes help on help), K, F, L
  key 41 1E; key 47 22; key 53 1F; key 0D 1C   # A, G, S, Enter
  key 4A 24; key 33 04; key 0D 1C; key 49 17   # J, 3, Enter, I
  printf '\x00\x14'
} > "$corpus/help-file/browse"
{ cat "$work/ORV.HLP"; printf '\x04\x00'; } > "$corpus/help-file/context-page"

# A message base with messages in it and one almost full (the lengths
# only: the files are made of zeros).
{ printf '\x05\x00\x40\x00\x09\x00\x31\x02\x6c\x00\x96\x01'; head -c 406 /dev/zero; printf 'Kari\nText\r\n'; } \
  > "$corpus/message-base/grown"
{ printf '\xc8\x00\xff\xff\x00\x00\x00\x00\x00\x00\x96\x01'; head -c 406 /dev/zero; printf 'Kari\n'; head -c 600 /dev/zero | tr '\0' x; } \
  > "$corpus/message-base/nearly-full"
# The grown base with a posting stopped after its header, index or to-index
# entry (bits 10 and 11 of MSGINFO.BBS's length).
for shape in 05 09 0d; do
  { printf '\x05\x00\x40\x00\x09\x00\x31\x02\x6c\x00\x96'"\\x$shape"; head -c 406 /dev/zero; printf 'Kari\nText\r\n'; } \
    > "$corpus/message-base/stopped-$shape"
done

# Key decoder: a flags byte (Esc delay 40 ms), then steps of (what, gap,
# bytes): what < 128 feeds that many bytes, 128..191 ticks the clock.
step() { printf "\\x$1\\x$2"; printf '%b' "${3:-}"; }
{ printf '\x08'; step 03 00 '\e[A'; step 03 00 '\eOP'; step 07 00 '\e[1;5m'; step 05 00 '\e[3~'; } \
  > "$corpus/key-decoder/cursor-and-function-keys"
{ printf '\x08'; step 01 00 '\e'; step 80 64; step 01 00 '\e'; step 01 05 'x'; step 02 00 '\xc3\xb8'; } \
  > "$corpus/key-decoder/esc-alt-and-utf8"
{ printf '\x08'; step 0B 00 '\e[57442;5u'; step 07 00 '\e[97;5u'; step 0E 00 '\e[57442;1:3u'; step 0A 00 '\e[97;;97u'; } \
  > "$corpus/key-decoder/kitty"
{ printf '\xc8'; step 04 00 '\e[[A'; step 02 00 '\x7f\x08'; step 02 00 '\xe1\x80'; step 81 c8; } \
  > "$corpus/key-decoder/linux-console-eight-bit"
# Flags bit 0 takes mouse reports: SGR and X10 between keys, on a screen
# moved in a larger terminal (step DA: its corner at row 2, column 3).
{ printf '\x09'; step DA 00; step 0B 00 '\e[<0;12;4Ma'; step 0A 00 '\e[<65;3;5m'; step 07 00 '\e[M *%b'; } \
  > "$corpus/key-decoder/mouse-reports"
# The same bytes whole and in pieces: a flags byte, then pieces of
# (length, gap, bytes), as the steps above that feed bytes.
{ printf '\x08'; step 02 00 '\e['; step 03 07 '15~'; step 01 00 '\e'; step 02 03 'x\xc3'; step 01 00 '\xb8'; } \
  > "$corpus/key-decoder-pieces/sequences-and-utf8"
{ printf '\x08'; step 04 00 '\e[20'; step 06 01 '0~a\ed\e'; step 06 02 '[201~\e'; step 01 00 'd'; } \
  > "$corpus/key-decoder-pieces/bracketed-paste"
{ printf '\x08'; step 04 00 '\e[M '; step 03 01 '!!a'; step 30 00 '\e[0000000000000000000000000000000000000000000000'; step 20 02 '0000000000000000000000000000000A'; } \
  > "$corpus/key-decoder-pieces/mouse-and-a-long-sequence"
{ printf '\x09'; step 05 00 '\e[<0;'; step 04 01 '10;5'; step 03 02 'Ma\e'; step 06 00 '[M *%b'; } \
  > "$corpus/key-decoder-pieces/mouse-reports-taken"


# Start-up's files: a byte of the files there (1 USERS.BBS, 2 LASTREAD.BBS,
# 4 USERS.ORV, 8 LASTREAD.ORV, 16 USERS.RPL), each one's length and bytes,
# then other names in the directory, one a line.
others='.USERS.RPL.a1B2c3\n.3.ORV.Zx9Qw1\n.userlist.orv.0AbCdE\nNOTES.TXT\n.USERS.BBS.abc123\n.USERS.RPL.abc12\n'
seed() { printf "$2" > "$corpus/start-up-files/$1"; printf "$others" >> "$corpus/start-up-files/$1"; }
seed users-erased '\x0e\x04oldL\x04newU\x04newL'
seed users-replaced '\x09\x04newU\x04newL'
seed lastread-erased-too '\x0d\x04newU\x04newU\x04newL'
seed pass-never-replaced '\x0f\x04oldU\x04oldL\x04newU\x04newL'
seed marker-names-nothing '\x1f\x04oldU\x04oldL\x04newU\x04newL\x00'
seed marker-names-users '\x15\x04oldU\x04newU\x0aUSERS.BBS\n'

# orv-maint's command line: a style byte for writing it back, then the
# arguments, each ended by a NUL byte.
maint_args() { printf "$2" > "$corpus/orv-maint-arguments/$1"; }
maint_args check-json '\x00check\0--json\0'
maint_args pack-level '\x03--board=/srv/bbs\0pack\0--level\0''020\0-q\0'
maint_args sort-after '\x05sort\0--by=calls-lastcall\0--dry-run\0--board\0''board dir\0'
maint_args flag-clear '\x06flag\0--clear\0d8\0--quiet\0--\0'
maint_args refused '\x00flag\0--set\0A9\0'
maint_args dry-run '\x00sort\0--by=level-name\0--dry-run\0'
maint_args transfer-totals '\x07--board\0-odd\0transfer-totals\0'

# orv-maint check and the passes on a board of six users, damaged in steps
# of (file number, what, ...): see fuzz/DamagedBoard.h.
maint_check() { printf "$2" > "$corpus/orv-maint-check/$1"; }
maint_check sound '\x01'
maint_check sound-lines '\x00'
maint_check part-record '\x01\x00\x01\x20\x03'
maint_check lastread-missing '\x00\x01\x00'
maint_check message-counts '\x01\x04\x02\x00\x00\x02\xff\xff'
maint_check name-with-escape '\x01\x00\x02\x9e\x00\x04\x03\x1b[m'
maint_check stopped-pass '\x01\x0a\x03\x04\x00oldU\x0c\x03\x00\x00'
maint_check no-program-config '\x01\x09\x00'
maint_check temporary-left '\x01\x0d\x03\x03\x00tmp'
maint_pass() { printf "$2" > "$corpus/orv-maint-passes/$1"; }
maint_pass pack-deleted '\x00\x00\x02\x15\x01\x01\x11\x00\x02\xb3\x01\x01\x01'
maint_pass pack-level '\x01\x14\x00'
maint_pass pack-days '\x02\x00\x00'
maint_pass sort-level-name '\x03'
maint_pass sort-calls-name '\x04\x01\x01\x92\x09'
maint_pass sort-lastcall-name '\x05\x00\x01\xbe\x03'
maint_pass sort-calls-lastcall-dry '\x86'
maint_pass flag-set '\x07\x9a'
maint_pass flag-clear-no-lastread '\x07\x00\x01\x00'
maint_pass transfer-totals '\x08'
# A pack by level that takes every user but those with No-Kill.
maint_pass pack-level-all '\x01\xff\xff'
maint_pass empty-users '\x88\x00\x03\x00\x00'

find "$corpus" -type f | wc -l | xargs echo "make-corpus: seeds written:"
