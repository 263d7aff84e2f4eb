#!/bin/sh
# lenscalc-cli --svg as a user runs it: the result line, the exit status,
# whether a file appears, what standard error says, and that the file is
# well-formed XML (and renders, when rsvg-convert is there).
# Usage: svg_cli_test.sh LENSCALC_CLI
set -u
cli=$1
skip=77
command -v xmllint >/dev/null 2>&1 || { echo "SKIP: xmllint (libxml2-utils) is not installed"; exit $skip; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL [$name]: $*"; failures=$((failures + 1)); }

# name | arguments | stdout | exit status | file written (yes/no) | stderr contains (empty: no stderr)
while IFS='|' read -r name args want_out want_status want_file want_err; do
  [ -n "$name" ] || continue
  svg="$scratch/$name.svg"
  # shellcheck disable=SC2086  # the arguments are split on purpose
  out=$("$cli" --svg "$svg" $args 2>"$scratch/err")
  status=$?
  [ "$out" = "$want_out" ] || fail "stdout '$out', wanted '$want_out'"
  [ "$status" -eq "$want_status" ] || fail "exit status $status, wanted $want_status"
  if [ "$want_file" = yes ]; then
    if [ -s "$svg" ]; then
      xmllint --noout "$svg" || fail "xmllint rejects $svg"
      if command -v rsvg-convert >/dev/null 2>&1; then
        rsvg-convert -o "$scratch/$name.png" "$svg" || fail "rsvg-convert cannot render $svg"
      fi
    else
      fail "no SVG written"
    fi
  else
    [ ! -e "$svg" ] || fail "an SVG was written"
  fi
  if [ -n "$want_err" ]; then
    grep -qF -- "$want_err" "$scratch/err" || fail "stderr '$(cat "$scratch/err")' lacks '$want_err'"
  else
    [ ! -s "$scratch/err" ] || fail "unexpected stderr '$(cat "$scratch/err")'"
  fi
done <<'CASES'
area|area 2 1 2.5| 0.522|0|yes|
distance|--resolution 0.0001 distance 2 1 0.522|2.5003|0|yes|
radius2|radius2 2 2.5 0.522| 1.000|0|yes|
no-distance|distance 2 1 4||1|no|was not written: there is no solution to draw
radius-without-answer|radius2 2 0.5 13|???|4|no|was not written: the radius search found no radius to draw
overflow|area 1E1700 1.5E1700 1E1700||3|no|was not written: the solving ended in an arithmetic fault
gave-up|--max-steps 10 distance 30 30 1||5|no|was not written: the search gave up before an answer
exact-range-draws-the-touching-member|--exact distance 3 2 12.566370614359172954|0 to 1|0|yes|
exact-open-range-draws-the-touching-member|--exact distance 2 1 0|3 or more|0|yes|
zero-radii|area 0 0 1| 0.000|3|no|the picture cannot be drawn: Floating point division by zero.
distance-beyond-pixels|area 2 1 1E30| 0.000|3|no|Invalid floating point operation.
distance-past-32-bit-pixels|area 2 1 8E7| 0.000|3|no|the circles lie too far apart for the picture's 32-bit pixels
distance-within-32-bit-pixels|area 2 1 7E7| 0.000|0|yes|
CASES

# A file that cannot be created: the result still comes first, then exit 6
# with the system's reason.
out=$("$cli" --svg "$scratch/missing/dir/lens.svg" area 2 1 2.5 2>"$scratch/err")
status=$?
name=unwritable
[ "$out" = " 0.522" ] && [ "$status" -eq 6 ] || fail "stdout '$out', exit status $status"
grep -qF "cannot write $scratch/missing/dir/lens.svg: No such file or directory" "$scratch/err" ||
  fail "stderr '$(cat "$scratch/err")'"

[ "$failures" -eq 0 ]
