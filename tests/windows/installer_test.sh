#!/bin/sh
# installer_test.sh SESSION INSTALLER WINDOW_TESTS
# The installer as a user runs it: a silent install into the session's
# fresh wine prefix puts both programs, the README, a Start-menu entry for
# the window and an uninstaller in place; the installed solver answers, the
# entry's target is the installed window, which starts and solves the
# defaults (driven by the window tests); the silent uninstall removes it all.
set -u
session=$(realpath "$1")
installer=$(realpath "$2")
window_tests=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
run() { "$here/wine-run" "$session" "$@"; }
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

drive_c="$session/prefix/drive_c"
folder="$drive_c/Program Files/lenscalc"
entry="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/lenscalc.lnk"

run "$installer" /S || fail "the silent install exited with status $?"
for file in lenscalc.exe lenscalc-cli.exe README.md uninstall.exe; do
  [ -f "$folder/$file" ] || fail "not installed: $file"
done
[ -f "$entry" ] || fail "no Start-menu entry at $entry"

answer=$(run 'C:\Program Files\lenscalc\lenscalc-cli.exe' area 2 1 2.5)
[ "$answer" = " 0.522" ] || fail "the installed solver answered '$answer' for area 2 1 2.5"

# The entry's target, as Windows stores it in the link (UTF-16 or ANSI).
target='C:\Program Files\lenscalc\lenscalc.exe'
if ! { strings -a "$entry"; strings -a -el "$entry"; } | grep -qiF "$target"; then
  fail "the Start-menu entry does not open $target"
fi
LENSCALC_EXE=$target run "$window_tests" --gtest_filter=window.solves_all_four_unknowns_on_the_defaults ||
  fail "the installed window did not solve the defaults"

run "$folder/uninstall.exe" /S || fail "the silent uninstall exited with status $?"
# The uninstaller runs on from a copy of itself: give it a moment.
tries=0
while [ -e "$folder" ] && [ $tries -lt 100 ]; do
  sleep 0.2
  tries=$((tries + 1))
done
[ ! -e "$folder" ] || fail "the uninstall left $folder: $(ls "$folder")"
[ ! -e "$entry" ] || fail "the uninstall left the Start-menu entry"

if [ $failures -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "installed, started, answered and uninstalled"
