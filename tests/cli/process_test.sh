#!/bin/bash
# lenscalc-cli as real processes meet it: full disks, closed and broken
# outputs, unreadable inputs, file size and memory limits, a program talking
# to a batch line by line, and pictures replaced while others read them.
# Usage: process_test.sh LENSCALC_CLI GROUP
# Each GROUP is one ctest entry; status 77 means it could not run here.
# LENSCALC_SANITIZED=1 says the program is built with the sanitizers.
set -u
cli=$1
group=$2
skip=77
scratch=$(mktemp -d)
cleanup() {
  if [ -n "${mounted:-}" ]; then umount "$mounted" 2>/dev/null; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL [$name]: $*"; failures=$((failures + 1)); }

# check NAME STATUS WANTED_STATUS STDERR_FILE TEXT: the status, and TEXT in stderr.
check() {
  name=$1
  [ "$2" -eq "$3" ] || fail "exit status $2, wanted $3"
  grep -qF -- "$5" "$4" || fail "stderr '$(head -c 300 "$4")' lacks '$5'"
}

# A small file system of our own, so a full disk is real; needs root.
small_fs() {
  [ "$(id -u)" -eq 0 ] || { echo "SKIP: mounting a small file system needs root"; exit $skip; }
  mkdir -p "$scratch/small"
  mount -t tmpfs -o size=64k tmpfs "$scratch/small" 2>/dev/null ||
    { echo "SKIP: cannot mount a tmpfs here"; exit $skip; }
  mounted="$scratch/small"
}

problems() {  # N lines of area problems
  awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++) printf "area %d.5 1 %d.25\n", i % 7 + 1, i % 5 }'
}

case $group in
write_errors)
  # Every answer, help text and batch written to a full or closed output.
  problems 2000 >"$scratch/in.txt"
  while IFS='|' read -r what args; do
    [ -n "$what" ] || continue
    # shellcheck disable=SC2086
    "$cli" $args <"$scratch/in.txt" >/dev/full 2>"$scratch/err"
    check "$what to /dev/full" $? 6 "$scratch/err" "No space left on device"
    # shellcheck disable=SC2086
    "$cli" $args <"$scratch/in.txt" >&- 2>"$scratch/err"
    check "$what to a closed output" $? 6 "$scratch/err" "cannot write"
  done <<'CASES'
area|area 2 1 2.5
help|--help
version|--version
help topic|help batch
batch|--batch
batch one job|--batch --jobs 1
svg to standard output|--svg - area 2 1 2.5
CASES
  "$cli" --batch <"$scratch" >/dev/null 2>"$scratch/err"
  check "batch from a directory" $? 6 "$scratch/err" "cannot read the problems: Is a directory"
  "$cli" --batch <&- >/dev/null 2>"$scratch/err"
  check "batch from a closed input" $? 6 "$scratch/err" "cannot read the problems: Bad file descriptor"
  ;;
full_disk)
  small_fs
  problems 20000 | "$cli" --batch >"$mounted/answers.txt" 2>"$scratch/err"
  check "batch onto a full disk" $? 6 "$scratch/err" "No space left on device"
  rm -f "$mounted/answers.txt"
  # A picture that cannot be written keeps the one it would replace.
  "$cli" --svg "$mounted/lens.svg" area 2 1 2.5 >/dev/null || fail "first picture not written"
  cp "$mounted/lens.svg" "$scratch/before.svg"
  head -c 1M /dev/zero >"$mounted/filler" 2>/dev/null
  "$cli" --svg "$mounted/lens.svg" area 3 1 2.5 >/dev/null 2>"$scratch/err"
  check "picture onto a full disk" $? 6 "$scratch/err" "No space left on device"
  cmp -s "$mounted/lens.svg" "$scratch/before.svg" || fail "the old picture was changed"
  [ "$(ls -A "$mounted")" = "$(printf 'filler\nlens.svg')" ] || fail "left behind: $(ls -A "$mounted")"
  ;;
file_limit)
  # ulimit -f 0: no write may grow a file; the old picture stays whole.
  "$cli" --svg "$scratch/lens.svg" area 2 1 2.5 >/dev/null
  cp "$scratch/lens.svg" "$scratch/before.svg"
  # (stderr goes through a pipe: the limit would stop a file's growth too)
  err=$( (ulimit -f 0; "$cli" --svg "$scratch/lens.svg" area 3 1 2.5 2>&1 >/dev/null) )
  status=$?
  printf '%s\n' "$err" >"$scratch/err"
  check "picture past the file size limit" $status 6 "$scratch/err" "File too large"
  cmp -s "$scratch/lens.svg" "$scratch/before.svg" || fail "the old picture was changed"
  (ulimit -f 0; "$cli" --svg "$scratch/new.svg" area 3 1 2.5 >/dev/null 2>&1)
  leftovers=$(ls -A "$scratch" | grep -v -e '^lens.svg$' -e '^before.svg$' -e '^err$')
  [ -z "$leftovers" ] || { name="no leftovers"; fail "left behind: $leftovers"; }
  ;;
broken_pipe)
  # With SIGPIPE ignored the batch must see EPIPE and stop, not solve an
  # endless input for a reader that has gone.
  for jobs in 1 4; do
    (trap '' PIPE
     yes 'area 2 1 2.5' 2>/dev/null | timeout 60 "$cli" --batch --jobs $jobs 2>"$scratch/err" | head -n 1 >/dev/null
     exit "${PIPESTATUS[1]}")
    check "reader gone, $jobs jobs" $? 6 "$scratch/err" "cannot write the answers: Broken pipe"
  done
  ;;
memory)
  # Memory stays bounded whatever the input: an endless line, a 100 MB
  # line after good lines (whose answers all arrive), NUL bytes.
  if [ "${LENSCALC_SANITIZED:-0}" = 1 ]; then
    echo "SKIP: a sanitized build reserves more address space than the memory limit allows"
    exit $skip
  fi
  limit_kb=400000
  for jobs in 1 4; do
    (ulimit -v $limit_kb; head -c 300M /dev/zero | "$cli" --batch --jobs $jobs >"$scratch/out" 2>"$scratch/err")
    status=$?
    name="300 MB of NUL bytes, $jobs jobs"
    [ "$status" -eq 2 ] || fail "exit status $status, stderr '$(head -c 300 "$scratch/err")'"
    [ "$(cat "$scratch/out")" = "line 1: line too long (more than 4096 bytes)" ] ||
      fail "answered '$(head -c 200 "$scratch/out")'"
    { problems 100000; head -c 100M /dev/zero | tr '\0' 'x'; echo; echo 'area 2 1 2.5'; } >"$scratch/in.txt"
    (ulimit -v $limit_kb; "$cli" --batch --jobs $jobs <"$scratch/in.txt" >"$scratch/out" 2>"$scratch/err")
    status=$?
    name="a 100 MB line after 100000 good ones, $jobs jobs"
    [ "$status" -eq 2 ] || fail "exit status $status, stderr '$(head -c 300 "$scratch/err")'"
    [ "$(wc -l <"$scratch/out")" -eq 100002 ] || fail "$(wc -l <"$scratch/out") answers, wanted 100002"
    [ "$(sed -n 100001p "$scratch/out")" = "line 100001: line too long (more than 4096 bytes)" ] ||
      fail "line 100001 answered '$(sed -n 100001p "$scratch/out" | head -c 100)'"
    [ "$(tail -n 1 "$scratch/out")" = " 0.522" ] || fail "the line after it is lost"
  done
  ;;
interactive)
  # A program that writes one line and waits must get its answer.
  for jobs in 1 4; do
    name="coprocess, $jobs jobs"
    coproc solver { "$cli" --batch --jobs $jobs 2>/dev/null; }
    for problem in 'area 2 1 2.5| 0.522' 'distance 2 1 4|No solution found' 'radius2 2 2.5 0.522| 1.000'; do
      echo "${problem%%|*}" >&"${solver[1]}"
      if IFS= read -r -t 10 answer <&"${solver[0]}"; then
        [ "$answer" = "${problem#*|}" ] || fail "'${problem%%|*}' answered '$answer'"
      else
        fail "no answer to '${problem%%|*}' within 10 s while the input stays open"
      fi
    done
    exec {solver[1]}>&-
    wait "$solver_PID"
  done
  # Behind a slow pipe the first answer comes before the writer is done.
  name="slow pipe"
  { echo 'area 2 1 2.5'; sleep 5; echo 'area 2 1 2.5'; } | "$cli" --batch |
    { IFS= read -r -t 3 first && [ "$first" = " 0.522" ]; } || fail "the first answer waited for the input"
  ;;
pictures)
  # Twenty writers of one path at once: every round leaves one whole picture.
  command -v xmllint >/dev/null 2>&1 || { echo "SKIP: xmllint (libxml2-utils) is not installed"; exit $skip; }
  for round in $(seq 1 20); do
    for i in $(seq 1 20); do
      "$cli" --svg "$scratch/shared.svg" area "$i" 1 1.5 >/dev/null &
    done
    wait
    name="round $round"
    xmllint --noout "$scratch/shared.svg" 2>/dev/null || fail "a broken picture"
  done
  [ "$(ls -A "$scratch")" = "shared.svg" ] || fail "left behind: $(ls -A "$scratch")"
  # The reason comes from the system.
  "$cli" --svg "$scratch/missing/lens.svg" area 2 1 2.5 >/dev/null 2>"$scratch/err"
  check "into a missing folder" $? 6 "$scratch/err" "cannot write $scratch/missing/lens.svg: No such file or directory"
  # A replaced picture keeps its permissions.
  "$cli" --svg "$scratch/shared.svg" area 2 1 2.5 >/dev/null
  chmod 640 "$scratch/shared.svg"
  "$cli" --svg "$scratch/shared.svg" area 3 1 2.5 >/dev/null
  name="permissions"
  [ "$(stat -c %a "$scratch/shared.svg")" = 640 ] || fail "mode $(stat -c %a "$scratch/shared.svg")"
  # On standard output: the picture alone, the answer on standard error.
  name="svg to standard output"
  "$cli" --svg - area 2 1 2.5 >"$scratch/out.svg" 2>"$scratch/err" || fail "exit status $?"
  [ "$(cat "$scratch/err")" = " 0.522" ] || fail "stderr '$(cat "$scratch/err")'"
  xmllint --noout "$scratch/out.svg" || fail "standard output is not one SVG document"
  ;;
*)
  echo "unknown group $group"
  exit 2
  ;;
esac
[ "$failures" -eq 0 ]
