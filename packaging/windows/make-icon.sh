#!/bin/sh
# Regenerates lenscalc.ico, the Windows programs' icon, from the desktop
# icon (packaging/io.github.lenscalc.Lenscalc.svg) at the sizes Windows
# shows: 16, 24, 32, 48 and 256 pixels. Needs rsvg-convert (librsvg2-bin)
# and ImageMagick's convert.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
svg="$here/../io.github.lenscalc.Lenscalc.svg"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 16 24 32 48 256; do
  rsvg-convert -w $size -h $size "$svg" -o "$work/$size.png"
done
convert "$work/16.png" "$work/24.png" "$work/32.png" "$work/48.png" "$work/256.png" "$here/lenscalc.ico"
