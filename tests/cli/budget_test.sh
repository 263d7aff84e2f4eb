#!/bin/bash
# The step searches' budget and the area at any scale, as a user running
# lenscalc-cli meets them: a search that cannot end within --max-steps is
# refused at once, one that can still answers, and a small circle centred on
# a huge circle's edge shares half of itself.
# Usage: budget_test.sh LENSCALC_CLI
set -u
cli=$1
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
failures=0

# One row a line: name | wanted status | standard output, whole | text that
# standard error holds (empty: nothing) | the arguments. Every run has ten
# seconds; a refusal takes milliseconds, the searches that answer under one.
rows=$(cat <<'EOF'
huge equal circles are refused|5||the search would take about 1.0E18 steps, more than --max-steps 268435456: --exact answers at once|--resolution 0.1 distance 5e16 5e16 1
large equal circles are refused|5||the search would take about 2.0E10 steps, more than --max-steps 268435456: --exact answers at once|--resolution 0.1 distance 1e9 1e9 1
circles touching or apart are refused alike|5||about 2.0E10 steps|--resolution 0.1 distance 1e9 1e9 0
597 344 passes still answer|0|59.7342|passes: 597344 accepted: 597343|--stats --resolution 0.0001 distance 30 30 1
1 502 passes answer with a budget of 1 502|0| 2.500|passes: 1502 accepted: 1501|--stats --max-steps 1502 distance 2 1 0.522
1 502 passes are refused with 1 000|5||about 1.5E3 steps, more than --max-steps 1000|--max-steps 1000 distance 2 1 0.522
a long radius search is refused|5||about 6.9E6 steps, more than --max-steps 1000|--max-steps 1000 --resolution 0.0001 radius2 2000 3000 1000000
1 127 radius passes answer with a budget of 1 200|0| 1.127|passes: 1127 accepted: 1127|--stats --max-steps 1200 radius2 1 1 1.5
no solution is said as before|1||No solution found|--resolution 0.1 distance 1e9 1e9 4e18
a radius whose first error ends it answers ???|4|???||--resolution 0.1 radius2 1e8 0 1
a unit circle on the edge of 1e20 shares half|0|1.5708||--resolution 0.0001 area 1e20 1 1e20
the same with the radii swapped|0|1.5708||--resolution 0.0001 area 1 1e20 1e20
the same on the edge of 1e1700|0|1.5708||--resolution 0.0001 area 1e1700 1 1e1700
a circle touching from inside is whole|0|3.1416||--resolution 0.0001 area 2 1 1
EOF
)

while IFS='|' read -r name status stdout stderr args; do
  # shellcheck disable=SC2086  # the arguments are words
  timeout 10 "$cli" $args >"$out" 2>"$err"
  got=$?
  [ "$got" -eq "$status" ] || { echo "FAIL [$name]: exit status $got, wanted $status"; failures=$((failures + 1)); }
  [ "$(cat "$out")" = "$stdout" ] ||
    { echo "FAIL [$name]: output '$(head -c 200 "$out")', wanted '$stdout'"; failures=$((failures + 1)); }
  if [ -z "$stderr" ]; then
    [ ! -s "$err" ] || { echo "FAIL [$name]: unexpected '$(head -c 200 "$err")'"; failures=$((failures + 1)); }
  else
    grep -qF -- "$stderr" "$err" ||
      { echo "FAIL [$name]: stderr '$(head -c 300 "$err")' lacks '$stderr'"; failures=$((failures + 1)); }
  fi
done <<<"$rows"
[ "$failures" -eq 0 ]
