#!/bin/sh
# cli_compare.sh HOST_CLI WINDOWS_CLI SESSION
# The Windows command-line solver, run under wine, against the build
# machine's: the same bytes on standard output and standard error, the same
# exit status and the same SVG file, for a few thousand batch problems and
# for single commands with every option; likewise the diagram command, its
# batch and its SVG and TikZ files, its PNG pictures' sizes, and its
# refusal of PDF, which the Windows build does not draw. Exit 77 (skipped) without a host solver
# to compare with.
set -u
here=$(cd "$(dirname "$0")" && pwd)
host=$(realpath -q "$1" || true)
windows=$(realpath "$2")
session=$(realpath "$3")
run_windows() { "$here/wine-run" "$session" "$windows" "$@"; }

if [ -z "$host" ] || [ ! -x "$host" ]; then
  echo "no host solver at '$host' to compare with (configure with -DLENSCALC_HOST_CLI=...)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# compare NAME: the two runs' files NAME.{out,err,status}.{host,windows}
compare() {
  for part in out err status svg tikz; do
    [ -e "$work/$1.$part.host" ] || [ -e "$work/$1.$part.windows" ] || continue
    if ! cmp -s "$work/$1.$part.host" "$work/$1.$part.windows"; then
      echo "DIFFERENT $part: $1"
      diff "$work/$1.$part.host" "$work/$1.$part.windows" | head -n 20
      failures=$((failures + 1))
    fi
  done
}

awk -f "$here/problems.awk" >"$work/problems.txt"
lines=$(grep -cv '^#' "$work/problems.txt")
# At two resolutions; on one thread, on three, and on every processor.
for run in "0.001 1" "0.1 3" "0.001 0"; do
  set -- $run
  res=$1
  jobs=$2
  [ "$jobs" = 0 ] && jobs_option="" || jobs_option="--jobs $jobs"
  name=batch-$res-$jobs
  # shellcheck disable=SC2086 # the option's words are split on purpose
  "$host" --resolution $res $jobs_option --batch <"$work/problems.txt" >"$work/$name.out.host" 2>"$work/$name.err.host"
  echo $? >"$work/$name.status.host"
  # shellcheck disable=SC2086
  run_windows --resolution $res $jobs_option --batch <"$work/problems.txt" >"$work/$name.out.windows" 2>"$work/$name.err.windows"
  echo $? >"$work/$name.status.windows"
  compare "$name"
  answers=$(wc -l <"$work/$name.out.host")
  echo "batch at $res ($jobs_option): $lines problems, $answers answer lines, status $(cat "$work/$name.status.host")"
  if [ "$answers" -lt 2000 ]; then
    echo "too few answers from the batch: the comparison means little"
    failures=$((failures + 1))
  fi
done

# One command a line: its words as arguments. A problem with --svg or
# --tikz writes the picture to lens.svg or lens.tikz in its own folder,
# which is compared too.
n=0
while IFS= read -r args; do
  n=$((n + 1))
  name=single-$n
  for side in host windows; do
    mkdir -p "$work/$name.$side.dir"
    # shellcheck disable=SC2086 # the words are split on purpose
    if [ $side = host ]; then
      (cd "$work/$name.$side.dir" && "$host" $args) >"$work/$name.out.$side" 2>"$work/$name.err.$side"
    else
      (cd "$work/$name.$side.dir" && run_windows $args) >"$work/$name.out.$side" 2>"$work/$name.err.$side"
    fi
    echo $? >"$work/$name.status.$side"
    if [ -e "$work/$name.$side.dir/lens.svg" ]; then cp "$work/$name.$side.dir/lens.svg" "$work/$name.svg.$side"; fi
    if [ -e "$work/$name.$side.dir/lens.tikz" ]; then cp "$work/$name.$side.dir/lens.tikz" "$work/$name.tikz.$side"; fi
  done
  # Any other file written (a diagram's PNG refused, say) must match too.
  if ! diff -r "$work/$name.host.dir" "$work/$name.windows.dir" >/dev/null; then
    echo "DIFFERENT files written: $name"
    failures=$((failures + 1))
  fi
  status=$(cat "$work/$name.status.host")
  echo "$args -> status $status"
  if [ "$status" -gt 5 ]; then
    echo "the host solver did not run properly: $(cat "$work/$name.err.host")"
    failures=$((failures + 1))
  fi
  compare "$name"
done <<'COMMANDS'
area 2 1 2.5
--resolution 0.0001 distance 2 1 0.522
--resolution 0.01 radius1 1 2.5 0.522
radius2 2 2.5 0.522
--stats distance 2 1 0.522
--stats radius2 2 2.5 0.522
distance 2 1 4
radius1 1 2.5 100
area 0 0 1
area 2 1 1E18
area x 1 1
--svg lens.svg area 2 1 2.5
--svg lens.svg --resolution 0.01 distance 2 1 0.522
--svg lens.svg radius1 1 2.5 0.522
--svg lens.svg distance 2 1 4
--svg lens.svg area 0 0 1
--svg lens.svg area 2 1 1E18
--exact area 2 1 2.5
--exact distance 1 1 1.5707963267948966
--exact --digits 5 radius2 2 2.5 0.522
--exact --svg lens.svg distance 2 1 0.522
--exact distance 2 1 100
--exact area -1 1 1
--max-steps 1 --resolution 0.1 distance 1E1700 1E1700 3
--max-steps 1 --resolution 0.0001 radius2 2000 3000 1000000
--max-steps 0 area 2 1 2.5
--resolution 0.5 area 2 1 2.5
--digits 19 --exact area 2 1 2.5
--batch area 2 1 2.5
--svg
--unknown
area 2 1
--help
--version
help
help batch
help exact
help svg
help status
diagram 120 80 30
diagram --json 120 80 30
diagram --explain 120 80 30
diagram --explain --json 1 1E-15 5E-16
diagram --json 120 80 80
diagram 50 50 50
diagram --gap 2 120 80 0
diagram 120 80 0
diagram 80 120 100
diagram 0 1 0
diagram -1 1 0
diagram x 1 1
diagram 120 80
diagram --help
diagram --svg lens.svg --labels Cats,Dogs 120 80 30
diagram --svg lens.svg --percent --labels </text><script>,\input{x}%# 120 80 30
diagram --tikz lens.tikz --labels </text><script>,\input{x}%# 120 80 30
diagram --svg lens.svg --tikz lens.tikz --scale 10 --dpi 300 1E-6 3E-6 1E-6
diagram --svg lens.svg --size 200 100 1 1E-13
diagram A=120 B=80 C=60 A&B=30 A&C=20 B&C=10 A&B&C=5
diagram --json --disjoint A=23559 B=6397 A&B=100553 C=115 A&C=324 B&C=43249 A&B&C=117
diagram --json --disjoint A=3e6 B=3e6 A&B=2e4 C=4e6 A&C=3e5 B&C=2e4 A&B&C=4e3
diagram --svg abc.svg --tikz abc.tikz --percent A=120 B=80 C=60 A&B=30 A&C=20 B&C=10 A&B&C=5
diagram A=16 B=17 C=16 A&B=1 A&C=0 B&C=0 A&B&C=15
COMMANDS

# The diagram batch: answers as text and as explained JSON, and one SVG and
# one TikZ picture a line on a common scale, every file compared.
awk -f "$here/diagram_problems.awk" >"$work/diagrams.txt"
for options in "" "--json --explain" "--out-dir pictures --format svg,tikz"; do
  name="diagram-batch-$(echo "$options" | tr -c 'a-z\n' '_')"
  for side in host windows; do
    mkdir -p "$work/$name.$side.dir/pictures"
    # shellcheck disable=SC2086 # the words are split on purpose
    if [ $side = host ]; then
      (cd "$work/$name.$side.dir" && "$host" diagram --batch $options) <"$work/diagrams.txt" \
        >"$work/$name.out.$side" 2>"$work/$name.err.$side"
    else
      (cd "$work/$name.$side.dir" && run_windows diagram --batch $options) <"$work/diagrams.txt" \
        >"$work/$name.out.$side" 2>"$work/$name.err.$side"
    fi
    echo $? >"$work/$name.status.$side"
  done
  compare "$name"
  if ! diff -r "$work/$name.host.dir" "$work/$name.windows.dir" >/dev/null; then
    echo "DIFFERENT pictures: $name"
    diff -r "$work/$name.host.dir" "$work/$name.windows.dir" | head -n 20
    failures=$((failures + 1))
  fi
  echo "diagram batch '$options': $(wc -l <"$work/$name.out.host") answer lines," \
    "$(ls "$work/$name.host.dir/pictures" | wc -l) pictures, status $(cat "$work/$name.status.host")"
done

# PNG: the Windows build draws it with Windows' own components, not cairo,
# so its pixels differ a little from the Linux picture's; its size (the
# PNG header's width and height) and everything else the command writes
# must match. A single picture and a batch's, side by side with SVG.
png_size() { od -An -tx1 -j16 -N8 "$1" | tr -d ' \n'; }
head -n 60 "$work/diagrams.txt" >"$work/diagrams-png.txt"
for args in "--png lens.png --labels Cats,Dogs 120 80 30" "--png lens.png --scale 10 --dpi 300 1E-6 3E-6 1E-6" \
  "--batch --out-dir pictures --format png,svg"; do
  name="png-$(echo "$args" | tr -c 'a-zA-Z0-9\n' '_')"
  for side in host windows; do
    mkdir -p "$work/$name.$side.dir/pictures"
    # shellcheck disable=SC2086 # the words are split on purpose
    if [ $side = host ]; then
      (cd "$work/$name.$side.dir" && "$host" diagram $args) <"$work/diagrams-png.txt" \
        >"$work/$name.out.$side" 2>"$work/$name.err.$side"
    else
      (cd "$work/$name.$side.dir" && run_windows diagram $args) <"$work/diagrams-png.txt" \
        >"$work/$name.out.$side" 2>"$work/$name.err.$side"
    fi
    echo $? >"$work/$name.status.$side"
  done
  compare "$name"
  pngs=0
  for file in $(cd "$work/$name.host.dir" && find . -type f | sort); do
    theirs="$work/$name.windows.dir/$file"
    if [ ! -f "$theirs" ]; then
      echo "MISSING in the Windows run: $name $file"
      failures=$((failures + 1))
    elif [ "${file%.png}" != "$file" ]; then
      pngs=$((pngs + 1))
      if ! head -c 8 "$theirs" | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a' ||
        [ "$(png_size "$work/$name.host.dir/$file")" != "$(png_size "$theirs")" ]; then
        echo "DIFFERENT PNG size: $name $file: $(png_size "$work/$name.host.dir/$file") and $(png_size "$theirs")"
        failures=$((failures + 1))
      fi
    elif ! cmp -s "$work/$name.host.dir/$file" "$theirs"; then
      echo "DIFFERENT file: $name $file"
      failures=$((failures + 1))
    fi
  done
  if [ "$(cd "$work/$name.host.dir" && find . -type f | sort)" != "$(cd "$work/$name.windows.dir" && find . -type f | sort)" ]; then
    echo "DIFFERENT files written: $name"
    failures=$((failures + 1))
  fi
  echo "diagram $args: $pngs PNG pictures of the Linux size, status $(cat "$work/$name.status.host")"
  [ "$pngs" -gt 0 ] || { echo "no PNG written: the comparison means little"; failures=$((failures + 1)); }
done

# PDF is drawn with cairo, which the Windows build has not: it refuses it
# as a usage error, saying so, before it writes anything.
for args in "--pdf lens.pdf --svg lens.svg 120 80 30" "--png lens.png --pdf lens.pdf 120 80 30" \
  "--batch --out-dir . --format svg,pdf"; do
  mkdir -p "$work/refused"
  # shellcheck disable=SC2086 # the words are split on purpose
  (cd "$work/refused" && run_windows diagram $args) </dev/null >"$work/refused.out" 2>"$work/refused.err"
  status=$?
  if [ $status -ne 2 ] || ! grep -q "the Windows build draws no PDF" "$work/refused.err" ||
    [ -n "$(ls -A "$work/refused")" ] || [ -s "$work/refused.out" ]; then
    echo "diagram $args was not refused as it should be: status $status, $(cat "$work/refused.err")"
    failures=$((failures + 1))
  fi
  rm -rf "$work/refused"
done
run_windows >"$work/none.out.windows" 2>"$work/none.err.windows"
echo $? >"$work/none.status.windows"
"$host" >"$work/none.out.host" 2>"$work/none.err.host"
echo $? >"$work/none.status.host"
compare none

if [ $failures -ne 0 ]; then
  echo "$failures differences between the Windows and the host solver"
  exit 1
fi
echo "the Windows solver wrote the host solver's bytes and statuses throughout"
