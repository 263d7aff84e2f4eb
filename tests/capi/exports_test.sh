#!/bin/sh
# What the shared library exports, each symbol under a version node: the
# node LENSCALC_0.1 holds exactly the functions lenscalc.h declares; the
# private node (where the programs link the library) only functions and
# class tables of the core's own libraries -- never the C API's names, a
# standard-library or Boost instantiation -- and the programs take their
# core from it. No call inside the library goes through its PLT to a
# function of its own.
# Usage: exports_test.sh LIBRARY HEADER PRIVATE_NODE|none "CORE_ARCHIVES" [PROGRAM...]
set -u
library=$1
header=$2
private=$3
archives=$4
shift 4
for tool in readelf nm c++filt; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# name@@VERSION of every symbol the library defines, but the nodes' own
# (absolute symbols named as the node).
readelf --dyn-syms -W "$library" |
  awk 'NR > 3 && $7 != "UND" && $8 != "" && !($7 == "ABS" && $8 ~ /^LENSCALC_/) { print $8 }' \
    >"$scratch/defined"
grep -v '@@' "$scratch/defined" >"$scratch/unversioned"
[ -s "$scratch/unversioned" ] && fail "symbols outside every version node: $(head -5 "$scratch/unversioned")"
sed -n 's/^\(.*\)@@\(.*\)$/\2 \1/p' "$scratch/defined" >"$scratch/versioned"

nodes=LENSCALC_0.1
[ "$private" != none ] && nodes="$nodes $private"
others=$(awk '{ print $1 }' "$scratch/versioned" | sort -u | grep -v -x -F "$(echo "$nodes" | tr ' ' '\n')")
[ -n "$others" ] && fail "symbols in nodes other than $nodes: $others"

# The stable node: exactly the header's functions.
sed -n 's/^LENSCALC_API .*[ *]\(lenscalc_[a-z0-9_]*\)(.*/\1/p' "$header" | sort -u >"$scratch/declared"
[ -s "$scratch/declared" ] || fail "no function found in $header"
awk '$1 == "LENSCALC_0.1" { print $2 }' "$scratch/versioned" | sort -u >"$scratch/stable"
if ! cmp -s "$scratch/declared" "$scratch/stable"; then
  fail "LENSCALC_0.1 is not the header's functions (< header, > library):"
  diff "$scratch/declared" "$scratch/stable"
fi

if [ "$private" != none ]; then
  awk -v node="$private" '$1 == node { print $2 }' "$scratch/versioned" | sort -u >"$scratch/private"
  [ -s "$scratch/private" ] || fail "the node $private is empty"
  grep '^lenscalc_' "$scratch/private" && fail "C API names in $private"
  # Demangled, a name may not be the standard library's or Boost's, nor
  # their classes' tables.
  c++filt <"$scratch/private" |
    grep -E '^((typeinfo|typeinfo name|vtable|VTT|construction vtable) for )?(std::|__gnu_cxx::|boost::)' \
      >"$scratch/foreign"
  [ -s "$scratch/foreign" ] && fail "library instantiations in $private: $(head -5 "$scratch/foreign")"
  # shellcheck disable=SC2086
  nm --defined-only --extern-only --format=posix $archives | awk '{ print $1 }' | sort -u >"$scratch/core"
  comm -23 "$scratch/private" "$scratch/core" >"$scratch/stranger"
  [ -s "$scratch/stranger" ] && fail "symbols in $private that the core does not define: $(head -5 "$scratch/stranger")"
  echo "$(wc -l <"$scratch/stable") C API functions, $(wc -l <"$scratch/private") in $private"
fi

# A PLT slot against one of the library's own functions would be a call
# that another library could interpose, and a slower one.
readelf -rW "$library" | awk '$3 == "R_X86_64_JUMP_SLOT" || $3 == "R_386_JUMP_SLOT" { print $5 }' |
  grep '@LENSCALC_' >"$scratch/own_slots"
[ -s "$scratch/own_slots" ] && fail "calls through the PLT to the library's own functions: $(head -5 "$scratch/own_slots")"

# The programs load the library and take the core's functions from the
# private node.
for program in "$@"; do
  readelf -d "$program" | grep -q 'NEEDED.*\[liblenscalc\.so\.0\]' ||
    fail "$program does not link liblenscalc.so.0"
  readelf -V -W "$program" | grep -q "Name: $private" ||
    fail "$program uses nothing of $private"
done
[ "$failures" -eq 0 ]
