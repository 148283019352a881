#!/bin/sh
# Draws the calibration wizard's clips: a test page, tall or wide, on which
# a red mark pulses where the field's reading is found (an edge scale, a
# fold scale, or the two folds). Each clip is a strip of four frames. Run it
# in this folder after changing it; the PNG files it writes are kept in the
# repository.
set -e
cd "$(dirname "$0")"

# clip <name> <width> <height> <mark: x1,y1 x2,y2 of the rectangle or line to show>
clip() {
    name=$1; w=$2; h=$3; shape=$4
    frames=""
    for i in 0 1 2 3; do
        stroke=$((1 + i))
        convert -size ${w}x${h} xc:'#C0C0C0' -fill white -stroke '#5A6482' \
            -draw "rectangle 3,3 $((w - 4)),$((h - 4))" \
            -stroke '#9AA0B4' -draw "line $((w / 2)),8 $((w / 2)),$((h - 9))" \
            -draw "line 8,$((h / 2)) $((w - 9)),$((h / 2))" \
            -fill none -stroke '#D02020' -strokewidth $stroke -draw "$shape" \
            -strip PNG24:frame$i.png
        frames="$frames frame$i.png"
    done
    convert $frames +append -strip -define png:exclude-chunk=date,time PNG24:$name.png
    rm -f $frames
}

# page <tall|wide> <w> <h>: the seven clips of one reading page.
page() {
    prefix=$1; w=$2; h=$3
    clip ${prefix}_left $w $h "rectangle 4,$((h / 2 + 6)) 14,$((h / 2 + 20))"
    clip ${prefix}_top $w $h "rectangle $((w / 2 + 6)),4 $((w / 2 + 20)),14"
    clip ${prefix}_right $w $h "rectangle $((w - 15)),$((h / 2 + 6)) $((w - 5)),$((h / 2 + 20))"
    clip ${prefix}_bottom $w $h "rectangle $((w / 2 + 6)),$((h - 15)) $((w / 2 + 20)),$((h - 5))"
    clip ${prefix}_fold $w $h "line $((w / 2)),3 $((w / 2)),$((h - 4))"
    clip ${prefix}_down $w $h "rectangle $((w / 4 - 4)),$((h / 2 - 6)) $((w / 4 + 10)),$((h / 2 + 6))"
    clip ${prefix}_across $w $h "rectangle $((w / 2 - 6)),$((h / 4 - 4)) $((w / 2 + 6)),$((h / 4 + 10))"
}

page tall 91 139
page wide 139 106
