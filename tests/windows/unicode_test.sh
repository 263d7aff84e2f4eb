#!/bin/sh
# unicode_test.sh HOST_CLI WINDOWS_CLI SESSION
# Names and labels beyond ASCII through the Windows solver under wine,
# against the build machine's: pictures named in Greek and Japanese, labels
# in the answers and pictures, a UTF-8 batch whose names name its files,
# names that differ only in case, Windows' device names, a folder named in
# Greek; the same bytes on both outputs, the same status, the same files
# under the same names. Then the console: a message naming such a file
# shows its characters. Exit 77 (skipped) without a host solver.
set -u
here=$(cd "$(dirname "$0")" && pwd)
host=$(realpath -q "$1" || true)
windows=$(realpath "$2")
session=$(realpath "$3")
if [ -z "$host" ] || [ ! -x "$host" ]; then
  echo "no host solver at '$host' to compare with (configure with -DLENSCALC_HOST_CLI=...)"
  exit 77
fi
export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# run NAME SIDE ARGS...: in NAME.SIDE/, input from $work/input, the outputs
# and status beside it.
run() {
  name=$1 side=$2
  shift 2
  mkdir -p "$work/$name.$side/files"
  if [ "$side" = host ]; then
    (cd "$work/$name.$side/files" && "$host" "$@") <"$work/input" >"$work/$name.$side/out" \
      2>"$work/$name.$side/err"
  else
    (cd "$work/$name.$side/files" && "$here/wine-run" "$session" "$windows" "$@") \
      <"$work/input" >"$work/$name.$side/out" 2>"$work/$name.$side/err"
  fi
  echo $? >"$work/$name.$side/status"
}

# same NAME ARGS...: both solvers, the same bytes, status and files.
same() {
  name=$1
  shift
  for side in host windows; do run "$name" $side "$@"; done
  if ! diff -r "$work/$name.host" "$work/$name.windows" >"$work/$name.diff"; then
    fail "$name: the Windows solver differs from the host's"
    head -n 20 "$work/$name.diff"
  fi
  echo "$name: status $(cat "$work/$name.host/status"), files: $(ls "$work/$name.host/files" | tr '\n' ' ')"
}

# has NAME FILE...: the run wrote these files (on both sides, by `same`).
has() {
  name=$1
  shift
  for file in "$@"; do
    [ -f "$work/$name.windows/files/$file" ] || fail "$name: no file '$file'"
  done
}

: >"$work/input"
same omega_svg --svg Ωmega.svg area 2 1 2.5
has omega_svg Ωmega.svg
same japanese_svg --svg 日本.svg --resolution 0.01 distance 2 1 0.522
has japanese_svg 日本.svg
same labels_json diagram --json --labels "Größe,Ωmega" 120 80 30
grep -q '"labels":\["Größe","Ωmega"\]' "$work/labels_json.windows/out" || fail "labels_json: the labels"
same labels_pictures diagram --labels "Größe,Ωmega 日本" --svg Größe.svg --tikz Ωmega.tikz 120 80 30
has labels_pictures Größe.svg Ωmega.tikz
grep -q 'Größe' "$work/labels_pictures.windows/files/Größe.svg" || fail "labels_pictures: the label"

# A batch's names name its pictures; case-only differences and device
# names give names of their own, the same on every system.
cat >"$work/input" <<'LINES'
Größe,Höhe 1 1 0.5
日本,Ωmega 2 1 0.5
Cats 2 1 0.5
cats 2 1 0.5
CATS 2 1 0.5
Öl 1 2 0.5
öL 1 2 0.5
CON 1 1 0.5
nul.old 1 1 0.5
com1,x 1 1 0.5
LPT9 1 1 0.5
Cats. 1 1 0.5
LINES
mkdir -p "$work/batch.host/files/Ωut" "$work/batch.windows/files/Ωut"
same batch diagram --batch --out-dir Ωut --format svg,tikz
has batch Ωut/Größe-Höhe.svg Ωut/日本-Ωmega.tikz Ωut/Cats.svg Ωut/cats-4.svg Ωut/CATS-5.svg \
  Ωut/Öl.svg Ωut/öL-7.svg Ωut/CON_.svg Ωut/nul_.old.svg Ωut/com1-x.svg Ωut/LPT9_.svg Ωut/Cats..svg
count=$(ls "$work/batch.windows/files/Ωut" | wc -l)
[ "$count" -eq 24 ] || fail "batch: $count pictures for 12 lines in two formats"
: >"$work/input"
same missing_folder diagram --batch --out-dir Ωmissing
grep -q "'Ωmissing' is not a folder" "$work/missing_folder.windows/err" || fail "missing_folder: the message"

# An explicit device is still written into: nothing is made.
run device windows --svg NUL area 2 1 2.5
[ "$(cat "$work/device.windows/status")" = 0 ] || fail "device: --svg NUL: $(cat "$work/device.windows/err")"
[ -z "$(ls -A "$work/device.windows/files")" ] || fail "device: --svg NUL made a file"

# The console: the characters of a message show as they are (written as
# UTF-16; wine shows them to the terminal in UTF-8).
if command -v script >/dev/null 2>&1; then
  console=$(cd "$work" && timeout 60 script -qec \
    "'$here/wine-run' '$session' '$windows' --svg missing/Ωmega日本.svg area 2 1 2.5" /dev/null)
  case $console in
    *"cannot write missing/Ωmega日本.svg: No such file or directory"*) echo "console: the message shows right" ;;
    *) fail "console: the message shows as: $console" ;;
  esac
else
  echo "no 'script' for a terminal: the console is not tried"
fi

if [ $failures -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "the Windows solver took and wrote every name and label as the host solver did"
