#!/bin/sh
# Draws the open dialog's placeholder for files that keep no preview: a blank
# page with the words "No preview". Run it in this folder after changing it;
# the PNG file it writes is kept in the repository.
set -e
cd "$(dirname "$0")"
convert -size 96x120 xc:'#C0C0C0' -fill white -stroke '#5A6482' -draw 'rectangle 14,8 81,111' \
    -fill '#C0C0C0' -draw 'polygon 66,8 81,23 66,23' \
    +antialias -font DejaVu-Sans -pointsize 10 -fill '#141E3C' -stroke none \
    -gravity center -annotate +0+0 'No preview' -strip -define png:exclude-chunk=date,time \
    PNG24:no_preview.png
