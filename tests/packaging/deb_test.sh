#!/bin/sh
# The Debian package: cpack builds it, its Depends come from dpkg-shlibdeps,
# and the solver runs from the package's files unpacked into a scratch root.
# Usage: deb_test.sh BUILD_DIR GUI(ON|OFF)
set -u
build=$1
gui=$2
for tool in dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool (dpkg-dev) is not installed"; exit 77; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 || {
  cat "$scratch/cpack.log"
  exit 1
}
set -- "$scratch"/out/*.deb
deb=$1
[ -f "$deb" ] || { echo "FAIL: cpack made no .deb"; cat "$scratch/cpack.log"; exit 1; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
required="libc6 libstdc++6"
[ "$gui" = ON ] && required="$required libqt6widgets6"
for package in $required; do
  case ", $depends" in
    *", $package"*) ;;
    *) fail "Depends lacks $package" ;;
  esac
done

dpkg -x "$deb" "$scratch/root" || fail "dpkg -x cannot unpack $deb"
out=$("$scratch/root/usr/bin/lenscalc-cli" area 2 1 2.5)
[ "$out" = " 0.522" ] || fail "the unpacked lenscalc-cli answered '$out', wanted ' 0.522'"
if [ "$gui" = ON ]; then
  [ -x "$scratch/root/usr/bin/lenscalc" ] || fail "the package lacks usr/bin/lenscalc"
  [ -f "$scratch/root/usr/share/applications/io.github.lenscalc.Lenscalc.desktop" ] ||
    fail "the package lacks its menu entry"
fi
[ "$failures" -eq 0 ]
