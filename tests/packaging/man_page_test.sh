#!/bin/sh
# The manual page renders without a warning and documents every command and
# option that lenscalc-cli --help lists.
# Usage: man_page_test.sh LENSCALC_CLI MAN_PAGE
set -u
cli=$1
page=$2
command -v groff >/dev/null 2>&1 || { echo "SKIP: groff (groff-base) is not installed"; exit 77; }

warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
  echo "FAIL: groff warns about $page:"
  echo "$warnings"
  exit 1
fi

text=$(groff -man -Tutf8 -P-cbou "$page" 2>/dev/null)
failures=0
for section in NAME SYNOPSIS DESCRIPTION COMMANDS OPTIONS "EXIT STATUS" EXAMPLES; do
  printf '%s\n' "$text" | grep -q "^$section\$" || { echo "FAIL: no section $section"; failures=$((failures + 1)); }
done
# The commands are the first words of the help's command lines, the options
# every --word it mentions; each must head an entry of its own (a line such
# as "       area R1 R2 D" or "       -h, --help"), not just be mentioned.
words=$("$cli" --help | awk '/^Commands:/ {c = 1; next} /^$/ {c = 0} c {print $1}'
        "$cli" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
for word in $words; do
  printf '%s\n' "$text" | grep -Eq -- "^ +(-[a-z], )?$word( |\$)" ||
    { echo "FAIL: the manual page has no entry for $word"; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ]
