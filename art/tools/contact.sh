#!/bin/sh
# Renders SVG files through Qt's SVG engine onto a dark tile and lays them out in one sheet
# for a visual check: contact.sh out.png size file.svg...
out=$1; size=$2; shift 2
tmp=$(mktemp -d)
i=0
export QT_QPA_PLATFORM=offscreen
for f in "$@"; do
  i=$((i+1))
  /tmp/svgrender-build/svgrender "$tmp/$(printf %03d $i).png" "$size" "$size" "$f" "#1d3557" || echo "failed: $f"
done
montage "$tmp"/*.png -tile 8x -geometry +6+6 -background "#0b1f3a" "$out"
rm -rf "$tmp"
