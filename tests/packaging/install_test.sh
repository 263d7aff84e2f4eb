#!/bin/sh
# cmake --install into a scratch prefix puts every file where a desktop
# expects it, and the installed manual page opens with man. Where the
# programs link the shared library, the installed ones load the prefix's
# liblenscalc, found from their own place: the prefix moved elsewhere,
# lenscalc-cli still answers with the library beside it.
# Usage: install_test.sh BUILD_DIR GUI(ON|OFF) SHARED_PROGRAMS(ON|OFF)
set -u
build=$1
gui=$2
shared=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch" >"$scratch/install.log" 2>&1 || {
  cat "$scratch/install.log"
  exit 1
}
id=io.github.lenscalc.Lenscalc
expected="bin/lenscalc-cli share/man/man1/lenscalc-cli.1.gz"
case $gui in
  ON) expected="$expected bin/lenscalc share/applications/$id.desktop
      share/icons/hicolor/scalable/apps/$id.svg share/metainfo/$id.metainfo.xml" ;;
esac
failures=0
for file in $expected; do
  [ -f "$scratch/$file" ] || { echo "FAIL: $file was not installed"; failures=$((failures + 1)); }
done
if command -v man >/dev/null 2>&1; then
  page=$(MANWIDTH=80 man -M "$scratch/share/man" -P cat lenscalc-cli 2>&1)
  printf '%s\n' "$page" | grep -q "^EXIT STATUS" || {
    echo "FAIL: man -M ... lenscalc-cli shows no EXIT STATUS section:"
    printf '%s\n' "$page" | head -5
    failures=$((failures + 1))
  }
fi

if [ "$shared" = ON ]; then
  # Moved, so that neither the build tree nor the first prefix could serve.
  moved=$(mktemp -d)
  trap 'rm -rf "$scratch" "$moved"' EXIT
  mv "$scratch"/* "$moved"/
  library=$(find "$moved" -name 'liblenscalc.so.0' | head -n 1)
  [ -n "$library" ] || { echo "FAIL: no liblenscalc.so.0 was installed"; exit 1; }
  programs=bin/lenscalc-cli
  [ "$gui" = ON ] && programs="$programs bin/lenscalc"
  for program in $programs; do
    readelf -d "$moved/$program" | grep -q 'NEEDED.*\[liblenscalc\.so\.0\]' || {
      echo "FAIL: the installed $program does not need liblenscalc.so.0"
      failures=$((failures + 1))
    }
    loaded=$(env -u LD_LIBRARY_PATH ldd "$moved/$program" | awk '$1 == "liblenscalc.so.0" { print $3 }')
    [ "$(realpath "$loaded" 2>/dev/null)" = "$(realpath "$library")" ] || {
      echo "FAIL: the installed $program loads '$loaded', not the prefix's $library"
      failures=$((failures + 1))
    }
  done
  out=$(env -u LD_LIBRARY_PATH "$moved/bin/lenscalc-cli" area 2 1 2.5 2>&1)
  [ "$out" = " 0.522" ] || {
    echo "FAIL: the installed lenscalc-cli answered '$out', wanted ' 0.522'"
    failures=$((failures + 1))
  }
  out=$(printf 'distance 2 1 0.522\n' | env -u LD_LIBRARY_PATH "$moved/bin/lenscalc-cli" --exact --batch 2>&1)
  [ "$out" = 2.5002759122114479222 ] || {
    echo "FAIL: the installed lenscalc-cli --exact --batch answered '$out'"
    failures=$((failures + 1))
  }
fi
[ "$failures" -eq 0 ]
