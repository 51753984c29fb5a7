#!/usr/bin/env bash
# check_package.sh DEB: the Debian package as a distribution would take it.
# lintian finds no error and no warning; unpacked (dpkg -x: the maintainer
# scripts are not run), every program answers --help and orv --version,
# every manual page renders without warnings, /usr/lib/orvane holds the
# programs and ORV.HLP only, ORV.CFG and ORV.INI are configuration files in
# /etc/orvane, and (when run as root) the program starts for a sysop who is
# not root.
set -euo pipefail
deb=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export LANG=C.UTF-8 LC_ALL=C.UTF-8

code=0
lintian --display-level '>=info' --fail-on error,warning "$deb" > "$work/lintian" 2>&1 || code=$?
echo "lintian:"
grep -v 'running with root privileges' "$work/lintian" || true
[ "$code" = 0 ] || fail "lintian reports an error or a warning"

root="$work/root"
chmod 0755 "$work"  # for the run as a sysop who is not root
dpkg -x "$deb" "$root"
for program in orv orv-setup orv-mkboard orv-helpc orv-export orv-maint; do
  [ -x "$root/usr/bin/$program" ] || fail "no /usr/bin/$program"
  "$root/usr/bin/$program" --help > "$work/help" || fail "$program --help: exit code $?"
  head -1 "$work/help" | grep -q "^usage: $program " || fail "$program --help: $(head -1 "$work/help")"
  page="$root/usr/share/man/man1/$program.1.gz"
  [ -f "$page" ] || fail "no manual page for $program"
  MANWIDTH=80 man --warnings=w -l "$page" > /dev/null 2> "$work/man.err" || fail "man $program: $(cat "$work/man.err")"
  [ ! -s "$work/man.err" ] || fail "man $program warns: $(cat "$work/man.err")"
done
[ "$(ls "$root/usr/lib/orvane" | sort | tr '\n' ' ')" = "ORV.HLP orv orv-export orv-helpc orv-maint orv-mkboard orv-setup " ] ||
  fail "/usr/lib/orvane holds $(ls "$root/usr/lib/orvane")"
dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles > "$work/conffiles"
[ "$(cat "$work/conffiles")" = "$(printf '/etc/orvane/ORV.CFG\n/etc/orvane/ORV.INI')" ] ||
  fail "conffiles: $(cat "$work/conffiles")"
for file in ORV.CFG ORV.INI; do [ -f "$root/etc/orvane/$file" ] || fail "no /etc/orvane/$file"; done
[ "$("$root/usr/bin/orv" --version)" = "Orvane $(dpkg-deb -f "$deb" Version | sed 's/-[^-]*$//')" ] ||
  fail "orv --version: $("$root/usr/bin/orv" --version)"
echo "ok: lintian, the unpacked programs' --help and --version, the manual pages"
if [ "$(id -u)" = 0 ]; then
  "$(dirname "$0")/sysop_run.sh" "$root"
else
  echo "skipped: the run as a sysop who is not root needs root"
fi
