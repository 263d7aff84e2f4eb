#!/bin/bash
# Pictures written by the real program onto every kind of target: files,
# hard links, names as long as the system allows, folders, symbolic links,
# descriptor links, FIFOs and, in a private mount namespace on a tmpfs of
# our own, a device node. Each picture command is tried on each target.
# Usage: picture_targets_test.sh LENSCALC_CLI GROUP
# GROUP is files, links, fifo or device; status 77 means it could not run
# here. DIAGRAMS=0 leaves out the diagram command (a build without it).
set -u
cli=$(realpath "$1")  # the cases change folders
group=$2
skip=77
scratch=$(mktemp -d)
cleanup() {
  cd /
  if [ -n "${mounted:-}" ]; then umount "$mounted" 2>/dev/null; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL [$name]: $*"; failures=$((failures + 1)); }

commands=area
[ "${DIAGRAMS:-1}" = 1 ] && commands="area diagram"

# draw COMMAND TARGET: the command's picture into TARGET, its answer thrown
# away, its messages in $scratch/err; the program's exit status. The
# program runs under the command in `wrap`, if any.
wrap=()
draw() {
  case $1 in
  area) "${wrap[@]}" "$cli" --svg "$2" area 2 1 2.5 >/dev/null 2>"$scratch/err" ;;
  diagram) "${wrap[@]}" "$cli" diagram --svg "$2" 120 80 30 >/dev/null 2>"$scratch/err" ;;
  esac
}

# A fresh working folder for each case, the current one.
fresh() {
  rm -rf "$scratch/w"
  mkdir "$scratch/w"
  cd "$scratch/w" || exit 1
}

# What is in the working folder, one entry a line: a path and its type
# (f file, d folder, p FIFO, c device), or a link and its text.
listing() { find . -mindepth 1 \( -type l -printf '%p -> %l\n' \) -o -printf '%p %y\n' | sort; }

# expect_listing TEXT: the working folder holds exactly these entries.
expect_listing() {
  local got
  got=$(listing)
  [ "$got" = "$1" ] || fail "the folder holds '$got', wanted '$1'"
}

# refused COMMAND TARGET REASON: exit 6 with "cannot write TARGET: REASON".
refused() {
  draw "$1" "$2"
  local status=$?
  [ "$status" -eq 6 ] || fail "exit status $status, wanted 6"
  # Messages show a name as its excerpt: at most 40 characters, then "...".
  local shown=$2
  [ ${#shown} -gt 40 ] && shown="${shown:0:40}..."
  grep -qF -- "cannot write $shown: $3" "$scratch/err" || fail "stderr '$(head -c 300 "$scratch/err")'"
}

# same FILE COMMAND: FILE holds the command's whole picture.
same() { cmp -s "$1" "$scratch/ref-$2.svg" || fail "$1 is not the whole picture"; }

for c in $commands; do
  draw "$c" "$scratch/ref-$c.svg" || { echo "the $c picture cannot be drawn: $(cat "$scratch/err")"; exit 1; }
done
n250=$(printf 'n%.0s' $(seq 250))
n255=$(printf 'n%.0s' $(seq 255))

case $group in
files)
  for c in $commands; do
    name="$c onto a file: replaced, its mode kept"
    fresh
    echo old >a.svg
    chmod 640 a.svg
    draw "$c" a.svg || fail "exit status $?: $(cat "$scratch/err")"
    same a.svg "$c"
    [ "$(stat -c %a a.svg)" = 640 ] || fail "mode $(stat -c %a a.svg)"
    expect_listing "./a.svg f"

    name="$c onto a hard link: the other name keeps the old picture"
    fresh
    echo old >a.svg
    ln a.svg b.svg
    draw "$c" a.svg || fail "exit status $?: $(cat "$scratch/err")"
    same a.svg "$c"
    [ "$(cat b.svg)" = old ] || fail "b.svg changed"

    for long in "$n250" "$n255"; do
      name="$c onto a ${#long}-byte name"
      fresh
      draw "$c" "$long" || fail "exit status $?: $(cat "$scratch/err")"
      same "$long" "$c"
      expect_listing "./$long f"
    done
    name="$c onto a 256-byte name"
    fresh
    refused "$c" "${n255}n" "File name too long"

    name="$c onto folders"
    fresh
    mkdir emptydir full
    echo old >full/a.svg
    for folder in emptydir/ . full emptydir; do
      refused "$c" "$folder" "it is a folder"
    done
    expect_listing "./emptydir d
./full d
./full/a.svg f"
  done
  ;;
links)
  for c in $commands; do
    name="$c onto a symbolic link"
    fresh
    echo old >t.svg
    chmod 640 t.svg
    ln -s t.svg l
    draw "$c" l || fail "exit status $?: $(cat "$scratch/err")"
    same t.svg "$c"
    [ "$(stat -c %a t.svg)" = 640 ] || fail "mode $(stat -c %a t.svg)"
    expect_listing "./l -> t.svg
./t.svg f"

    name="$c onto a relative link in another folder, run from a third"
    fresh
    mkdir sub other third
    echo old >other/t.svg
    ln -s ../other/t.svg sub/l
    (cd third && draw "$c" ../sub/l) || fail "exit status $?: $(cat "$scratch/err")"
    same other/t.svg "$c"
    expect_listing "./other d
./other/t.svg f
./sub d
./sub/l -> ../other/t.svg
./third d"

    name="$c onto a dangling link: the file it names is made"
    fresh
    ln -s new.svg l
    draw "$c" l || fail "exit status $?: $(cat "$scratch/err")"
    same new.svg "$c"
    expect_listing "./l -> new.svg
./new.svg f"

    name="$c onto a loop of links"
    fresh
    ln -s b a
    ln -s a b
    refused "$c" a "Too many levels of symbolic links"
    expect_listing "./a -> b
./b -> a"

    name="$c onto a link to an open descriptor, as /dev/stdout is"
    fresh
    ln -s /proc/self/fd/3 out
    { draw "$c" out; } 3>&1 | cat >"$scratch/got"
    [ "${PIPESTATUS[0]}" -eq 0 ] || fail "exit status ${PIPESTATUS[0]}: $(cat "$scratch/err")"
    same "$scratch/got" "$c"
    expect_listing "./out -> /proc/self/fd/3"
  done
  ;;
fifo)
  for c in $commands; do
    name="$c onto a FIFO with a reader"
    fresh
    mkfifo f
    timeout 10 cat f >"$scratch/got" &
    reader=$!
    wrap=(timeout 10)
    draw "$c" f || fail "exit status $?: $(cat "$scratch/err")"
    wrap=()
    wait "$reader" || fail "the reader got no end of file"
    same "$scratch/got" "$c"
    expect_listing "./f p"
  done
  ;;
device)
  # Never a real device: a /dev/null of our own on a tmpfs of our own, in a
  # mount namespace that ends with the test.
  if [ "$(id -u)" -eq 0 ]; then
    namespace=(unshare --mount --propagation private)
  else
    namespace=(unshare --map-root-user --mount --propagation private)
  fi
  "${namespace[@]}" true 2>/dev/null || { echo "SKIP: no private mount namespace here"; exit $skip; }
  "${namespace[@]}" bash "$0" "$cli" device-in-namespace
  exit $?
  ;;
device-in-namespace)
  mkdir "$scratch/dev"
  mount -t tmpfs -o size=1m tmpfs "$scratch/dev" ||
    { echo "SKIP: cannot mount a tmpfs in the namespace"; exit $skip; }
  mounted="$scratch/dev"
  mknod -m 666 "$scratch/dev/null" c 1 3 2>/dev/null ||
    { echo "SKIP: cannot make a device node in this namespace (a user namespace may not)"; exit $skip; }
  ln -s null "$scratch/dev/link"
  for c in $commands; do
    for target in null link; do
      name="$c onto a device node by its $target"
      draw "$c" "$scratch/dev/$target" || fail "exit status $?: $(cat "$scratch/err")"
      [ "$(stat -c '%F %t,%T %a' "$scratch/dev/null")" = "character special file 1,3 666" ] ||
        fail "the device became: $(stat -c '%F %t,%T %a %s bytes' "$scratch/dev/null")"
      [ "$(cd "$scratch/dev" && listing)" = "./link -> null
./null c" ] || fail "the tmpfs holds: $(cd "$scratch/dev" && listing)"
    done
  done
  ;;
*)
  echo "unknown group $group"
  exit 2
  ;;
esac
[ "$failures" -eq 0 ]
