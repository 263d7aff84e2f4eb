#!/bin/sh
# The Debian packages: cpack builds the programs' package, the library's
# and its -dev package; the programs' Depends come from dpkg-shlibdeps, and
# the solver runs from the package's files unpacked into a scratch root; the
# library package holds the shared library under its soname and says so in
# its shlibs, the -dev package the headers and the link files and needs
# exactly that library package. Where the programs link the shared
# library, their package needs exactly that library package too, and the
# solver runs from the two packages unpacked, loading the unpacked library.
# Usage: deb_test.sh BUILD_DIR GUI(ON|OFF) SHARED_PROGRAMS(ON|OFF)
set -u
build=$1
gui=$2
shared=$3
for tool in dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool (dpkg-dev) is not installed"; exit 77; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 || {
  cat "$scratch/cpack.log"
  exit 1
}
deb=$(ls "$scratch"/out/lenscalc_*.deb 2>/dev/null | head -n 1)
[ -f "$deb" ] || { echo "FAIL: cpack made no lenscalc .deb"; cat "$scratch/cpack.log"; exit 1; }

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

library=$(ls "$scratch"/out/liblenscalc0_*.deb 2>/dev/null | head -n 1)
dpkg -x "$deb" "$scratch/root" || fail "dpkg -x cannot unpack $deb"
if [ "$shared" = ON ]; then
  case ", $depends," in
    *", liblenscalc0 (= $(dpkg-deb -f "$deb" Version)),"*) ;;
    *) fail "Depends lacks exactly this liblenscalc0" ;;
  esac
  [ -f "$library" ] && dpkg -x "$library" "$scratch/root" || fail "no liblenscalc0 package to unpack"
  for program in lenscalc-cli $([ "$gui" = ON ] && echo lenscalc); do
    loaded=$(env -u LD_LIBRARY_PATH ldd "$scratch/root/usr/bin/$program" | awk '$1 == "liblenscalc.so.0" { print $3 }')
    case $(realpath "$loaded" 2>/dev/null) in
      "$(realpath "$scratch/root")"/usr/lib*/liblenscalc.so.0*) ;;
      *) fail "the unpacked $program loads '$loaded', not the unpacked liblenscalc0's library" ;;
    esac
  done
fi
out=$(env -u LD_LIBRARY_PATH "$scratch/root/usr/bin/lenscalc-cli" area 2 1 2.5)
[ "$out" = " 0.522" ] || fail "the unpacked lenscalc-cli answered '$out', wanted ' 0.522'"
if [ "$gui" = ON ]; then
  [ -x "$scratch/root/usr/bin/lenscalc" ] || fail "the package lacks usr/bin/lenscalc"
  [ -f "$scratch/root/usr/share/applications/io.github.lenscalc.Lenscalc.desktop" ] ||
    fail "the package lacks its menu entry"
fi

development=$(ls "$scratch"/out/liblenscalc-dev_*.deb 2>/dev/null | head -n 1)
if [ -f "$library" ] && [ -f "$development" ]; then
  contents() { dpkg-deb -c "$1" | awk '{print $6}'; }
  contents "$library" | grep -q '/liblenscalc\.so\.0$' || fail "liblenscalc0 lacks liblenscalc.so.0"
  contents "$library" | grep -q '/include/' && fail "liblenscalc0 carries headers"
  dpkg-deb -e "$library" "$scratch/library-control"
  grep -q '^liblenscalc 0 liblenscalc0' "$scratch/library-control/shlibs" ||
    fail "liblenscalc0's shlibs does not name it"
  for file in include/lenscalc/lenscalc.h include/lenscalc/lenscalc.hpp 'liblenscalc\.so$' \
              'liblenscalc\.a$' lenscalcConfig.cmake pkgconfig/lenscalc.pc; do
    contents "$development" | grep -q "$file" || fail "liblenscalc-dev lacks $file"
  done
  case $(dpkg-deb -f "$development" Depends) in
    "liblenscalc0 (= "*) ;;
    *) fail "liblenscalc-dev does not need its exact liblenscalc0" ;;
  esac
  contents "$deb" | grep -q liblenscalc && fail "the programs' package carries the library"
else
  fail "cpack made no liblenscalc0 or liblenscalc-dev package"
fi
[ "$failures" -eq 0 ]
