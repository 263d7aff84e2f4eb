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
no-distance|distance 2 1 4||1|no|was not written
radius-without-answer|radius2 2 0.5 13|???|4|no|was not written
zero-radii|area 0 0 1| 0.000|3|no|the picture cannot be drawn: Floating point division by zero.
distance-beyond-pixels|area 2 1 1E30| 0.000|3|no|Invalid floating point operation.
CASES

# A file that cannot be created: the result still comes first, then exit 2.
out=$("$cli" --svg "$scratch/missing/dir/lens.svg" area 2 1 2.5 2>"$scratch/err")
status=$?
name=unwritable
[ "$out" = " 0.522" ] && [ "$status" -eq 2 ] || fail "stdout '$out', exit status $status"
grep -qF "cannot write" "$scratch/err" || fail "stderr '$(cat "$scratch/err")'"

[ "$failures" -eq 0 ]
