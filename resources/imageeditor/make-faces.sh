#!/bin/sh
# Draws the image editor's outline cursor and the import dialog's placeholder
# with ImageMagick. Run it in this folder after changing one; the PNG files it
# writes are kept in the repository. The crop tools' faces are drawn at build
# time by the picture tool from ToolFaces.txt.
set -e
cd "$(dirname "$0")"

# The outline cursor: a cross hair with a point, white edged so it shows on
# any picture; its hot spot is the centre (15, 15).
convert -size 32x32 xc:none -stroke white -strokewidth 3 \
    -draw 'line 15,2 15,12 line 15,18 15,28 line 2,15 12,15 line 18,15 28,15' \
    -stroke black -strokewidth 1 \
    -draw 'line 15,2 15,12 line 15,18 15,28 line 2,15 12,15 line 18,15 28,15' \
    -fill black -stroke white -draw 'rectangle 22,22 27,27' -strip -define png:exclude-chunk=date,time "PNG32:outline_cursor.png"

# Shown by the import dialog when a file has nothing to preview.
convert -size 96x72 xc:'#F4F4F4' -fill none -stroke '#A0A0A0' -draw 'rectangle 0,0 95,71' \
    -fill '#C8C8C8' -stroke none -draw 'polygon 16,56 38,28 52,46 62,36 80,56' \
    -draw 'circle 68,20 68,26' -strip -define png:exclude-chunk=date,time "PNG24:no_preview.png"
