#!/bin/sh
# Every exit status the solver defines (cli/solver.h) is documented in all
# three places a user looks: the README's table, the manual's EXIT STATUS
# and "lenscalc-cli help status".
# Usage: exit_status_docs_test.sh LENSCALC_CLI SOURCE_DIR MAN_PAGE
set -u
cli=$1
source_dir=$2
page=$3
statuses=$(sed -n 's/^ *kExit[A-Za-z]* = \([0-9][0-9]*\),.*/\1/p' "$source_dir/cli/solver.h")
[ -n "$statuses" ] || { echo "FAIL: no statuses found in cli/solver.h"; exit 1; }
help=$("$cli" help status) || { echo "FAIL: help status exits $?"; exit 1; }
failures=0
for n in $statuses; do
  grep -q "^| $n | " "$source_dir/README.md" || { echo "FAIL: README has no row for status $n"; failures=$((failures + 1)); }
  grep -q "^\.B $n\$" "$page" || { echo "FAIL: the manual has no entry for status $n"; failures=$((failures + 1)); }
  printf '%s\n' "$help" | grep -q "^  $n  " || { echo "FAIL: help status lacks status $n"; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ]
