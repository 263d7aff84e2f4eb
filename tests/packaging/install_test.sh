#!/bin/sh
# cmake --install into a scratch prefix puts every file where a desktop
# expects it, and the installed manual page opens with man.
# Usage: install_test.sh BUILD_DIR GUI(ON|OFF)
set -u
build=$1
gui=$2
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
[ "$failures" -eq 0 ]
