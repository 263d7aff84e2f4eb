#!/bin/sh
# The include check on small trees of its own: a clean tree passes, and each
# wrong-way include (a lower floor reaching up, a Qt header outside the Qt
# front end) fails with the file named.
# Usage: layers_test.sh CMAKE CHECK_SCRIPT
set -u
cmake=$1
check=$2
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0

# run NAME EXPECTED_STATUS EXPECTED_TEXT: runs the check on $tree.
run() {
  output=$("$cmake" -DSOURCE_DIR="$tree" -P "$check" 2>&1)
  status=$?
  if [ "$2" = 0 ] && [ $status -ne 0 ]; then
    echo "FAIL $1: the check refused a clean tree:"; echo "$output"; failures=$((failures + 1))
  elif [ "$2" != 0 ] && [ $status -eq 0 ]; then
    echo "FAIL $1: the check passed a wrong-way include"; failures=$((failures + 1))
  elif ! printf '%s\n' "$output" | grep -qF -- "$3"; then
    echo "FAIL $1: expected \"$3\" in:"; echo "$output"; failures=$((failures + 1))
  else
    echo "ok $1"
  fi
}

mkdir -p "$tree/numeric" "$tree/geometry" "$tree/picture" "$tree/tests/picture" "$tree/cli"
printf '#include "numeric/extended.h"\n#include <vector>\n' > "$tree/geometry/a.cpp"
printf '#include "numeric/extended.h"\n' > "$tree/picture/a.cpp"
printf '#include "picture/a.h"\n#include "tests/support/x.h"\n' > "$tree/tests/picture/a_test.cpp"
printf '#include "geometry/a.h"\n#include "picture/a.h"\n' > "$tree/cli/a.cpp"
run clean_tree 0 ""

printf '#include "geometry/intersect_area.h"\n' > "$tree/picture/b.cpp"
run picture_reaching_geometry 1 "picture/b.cpp: picture/ may not include geometry/"
rm "$tree/picture/b.cpp"

printf '#include "cli/solver.h"\n' > "$tree/numeric/b.h"
run numeric_reaching_cli 1 "numeric/b.h: numeric/ may not include cli/"
rm "$tree/numeric/b.h"

printf '#include "tests/geometry/hard_lenses.h"\n' > "$tree/tests/picture/b_test.cpp"
run picture_test_reaching_geometry_tests 1 "tests/picture/b_test.cpp: picture/ may not include geometry/"
rm "$tree/tests/picture/b_test.cpp"

mkdir -p "$tree/win32" "$tree/form" "$tree/tests/windows"
printf '#include "form/layout.h"\n#include "win32/control_ids.h"\n#include "tests/windows/d.h"\n' \
  > "$tree/tests/windows/a_test.cpp"
run windows_tests_see_what_win32_sees 0 ""
printf '#include "cli/solver.h"\n' > "$tree/tests/windows/b_test.cpp"
run windows_test_reaching_cli 1 "tests/windows/b_test.cpp: win32/ may not include cli/"
rm "$tree/tests/windows/b_test.cpp"

printf '#include <QString>\n' > "$tree/cli/b.cpp"
run qt_header_in_cli 1 "cli/b.cpp: only"
rm "$tree/cli/b.cpp"

[ $failures -eq 0 ]
