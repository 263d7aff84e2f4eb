#!/bin/sh
# installer_test.sh SESSION INSTALLER WINDOW_TESTS
# The installer as a user runs it: a silent install into the session's
# fresh wine prefix puts both programs, the README, a Start-menu entry for
# the window and an uninstaller in place; the installed solver answers, the
# entry's target is the installed window, which starts and solves the
# defaults (driven by the window tests); a silent uninstall while a program
# runs fails and keeps it all; once they have ended, it removes it all.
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

# A silent uninstall while a program runs fails and keeps everything: the
# open window, then a solver reading a batch that has not ended.
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\lenscalc'
uninstall_while_running() {
  what=$1
  pid=$2
  sleep 3
  kill -0 "$pid" 2>/dev/null || fail "$what did not keep running for the test"
  run "$folder/uninstall.exe" /S
  status=$?
  [ $status -ne 0 ] || fail "the silent uninstall while $what runs exited with status 0"
  sleep 2
  for file in lenscalc.exe lenscalc-cli.exe README.md uninstall.exe; do
    [ -f "$folder/$file" ] || fail "the uninstall while $what runs removed $file"
  done
  [ -f "$entry" ] || fail "the uninstall while $what runs removed the Start-menu entry"
  run reg query "$key" >/dev/null 2>&1 ||
    fail "the uninstall while $what runs removed the Apps-and-features entry"
  echo "uninstall.exe /S while $what runs: status $status, everything kept"
}
run "$folder/lenscalc.exe" &
window=$!
uninstall_while_running "the window" $window
run taskkill /IM lenscalc.exe >/dev/null 2>&1
wait $window
sleep 10 | run "$folder/lenscalc-cli.exe" --batch >/dev/null &
solver=$!
uninstall_while_running "the solver" $solver
run taskkill /F /IM lenscalc-cli.exe >/dev/null 2>&1
wait $solver

run "$folder/uninstall.exe" /S || fail "the silent uninstall exited with status $?"
# The uninstaller runs on from a copy of itself: give it a moment.
tries=0
while [ -e "$folder" ] && [ $tries -lt 100 ]; do
  sleep 0.2
  tries=$((tries + 1))
done
[ ! -e "$folder" ] || fail "the uninstall left $folder: $(ls "$folder")"
[ ! -e "$entry" ] || fail "the uninstall left the Start-menu entry"
tries=0
while run reg query "$key" >/dev/null 2>&1 && [ $tries -lt 50 ]; do
  sleep 0.2
  tries=$((tries + 1))
done
! run reg query "$key" >/dev/null 2>&1 || fail "the uninstall left the Apps-and-features entry"

if [ $failures -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "installed, started, answered and uninstalled"
