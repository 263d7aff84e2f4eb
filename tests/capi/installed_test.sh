#!/bin/sh
# The installed library as a user meets it: cmake --install into a scratch
# prefix, then a small C program built against it with CMake
# (find_package(lenscalc), shared and static) and with pkg-config, each run.
# Usage: installed_test.sh BUILD_DIR CONSUMER_SOURCE_DIR C_COMPILER
set -u
build=$1
consumer=$2
cc=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
run() { "$@" >"$scratch/log" 2>&1 || { echo "FAIL: $*"; cat "$scratch/log"; exit 1; }; }

run cmake --install "$build" --prefix "$prefix"
for file in include/lenscalc/lenscalc.h include/lenscalc/lenscalc.hpp; do
  [ -f "$prefix/$file" ] || { echo "FAIL: $file was not installed"; exit 1; }
done
libdir=$(dirname "$(find "$prefix" -name 'liblenscalc.so' | head -n 1)")
[ -f "$libdir/liblenscalc.a" ] || { echo "FAIL: no static library in $libdir"; exit 1; }
export LD_LIBRARY_PATH="$libdir"

# CMake.
run cmake -S "$consumer" -B "$scratch/cmake-build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix"
run cmake --build "$scratch/cmake-build"
"$scratch/cmake-build/use_lenscalc" || exit 1
"$scratch/cmake-build/use_lenscalc_static" || exit 1
readelf -d "$scratch/cmake-build/use_lenscalc_static" | grep -q liblenscalc &&
  { echo "FAIL: the static program needs the shared library"; exit 1; }

# pkg-config.
export PKG_CONFIG_PATH="$libdir/pkgconfig"
flags=$(pkg-config --cflags --libs lenscalc) || { echo "FAIL: pkg-config knows no lenscalc"; exit 1; }
# shellcheck disable=SC2086
run "$cc" -std=c11 -Wall -Werror -o "$scratch/use_pc" "$consumer/use_lenscalc.c" $flags
"$scratch/use_pc" || exit 1
