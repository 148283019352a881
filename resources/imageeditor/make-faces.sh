#!/bin/sh
# Draws the image editor's button faces, the outline cursor and the import
# dialog's placeholder with ImageMagick. Run it in this folder after changing
# a face; the PNG files it writes are kept in the repository.
set -e
cd "$(dirname "$0")"

# The tool buttons' colours: face, frame and ink for up, down, focus and off.
UP_FACE='#D6DEEC'   UP_FRAME='#5A6482'   UP_INK='#141E3C'
DOWN_FACE='#AAB6CE' DOWN_FRAME='#283250' DOWN_INK='#141E3C'
FOCUS_FACE='#E6ECF8' FOCUS_FRAME='#0A2878' FOCUS_INK='#0A2878'
GREY_FACE='#DCDCDC' GREY_FRAME='#A0A0A0' GREY_INK='#A0A0A0'

# The crop page's 24 x 24 tool faces: a glyph drawn in the ink colour.
GLYPH_shapes="rectangle 5,5 12,12  circle 16,16 16,20  polygon 16,4 20,11 12,11"
GLYPH_outline="polyline 5,18 8,6 18,5 19,17 5,18  rectangle 4,17 6,19  rectangle 7,5 9,7  rectangle 17,4 19,6  rectangle 18,16 20,18"
GLYPH_apply="line 7,3 7,17  line 3,7 17,7  line 17,7 17,21  line 7,17 21,17"
GLYPH_remove="line 7,3 7,17  line 3,7 17,7  line 17,7 17,21  line 7,17 21,17  line 10,10 14,14  line 14,10 10,14"
GLYPH_zoomin="circle 10,10 10,16  line 14,14 20,20  line 7,10 13,10  line 10,7 10,13"
GLYPH_zoomout="circle 10,10 10,16  line 14,14 20,20  line 7,10 13,10"
GLYPH_undo="arc 6,7 20,19 180,90  polygon 3,13 9,13 6,8"
GLYPH_turn="arc 5,5 19,19 -60,230  polygon 16,3 20,9 13,9"

tool_face() { # file face frame ink glyph shift
    convert -size 24x24 "xc:$2" -fill none -stroke "$3" -draw 'rectangle 0,0 23,23' \
        -stroke "$4" -strokewidth 1.6 -fill none -draw "translate $6,$6 $5" \
        -strip -define png:exclude-chunk=date,time "PNG24:$1"
}
tool_set() { # glyph normal pressed focused disabled (bitmap ids)
    glyph=$(eval echo "\$GLYPH_$1")
    tool_face "tool$2.png" "$UP_FACE" "$UP_FRAME" "$UP_INK" "$glyph" 0
    tool_face "tool$3.png" "$DOWN_FACE" "$DOWN_FRAME" "$DOWN_INK" "$glyph" 1
    tool_face "tool$4.png" "$FOCUS_FACE" "$FOCUS_FRAME" "$FOCUS_INK" "$glyph" 0
    tool_face "tool$5.png" "$GREY_FACE" "$GREY_FRAME" "$GREY_INK" "$glyph" 0
}
tool_set shapes 13132 13133 13131 13130
tool_set outline 13140 13141 13139 13138
tool_set apply 13136 13137 13135 13134
tool_set remove 13144 13145 13143 13142
tool_set zoomin 13152 13150 13151 13153
tool_set zoomout 13156 13154 13155 13146
tool_set undo 13148 13157 13147 13149
tool_set turn 13160 13158 13159 13161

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
