#!/bin/sh
# Draws the reader's built-in toolbar pictures (24 x 24) and its 200 x 48 logo
# as uncompressed 24-bit Windows bitmaps. The BMP files are committed; run this
# again only to change the artwork.
set -e
cd "$(dirname "$0")"
face='#F0F0F0'
blue='#2F6DB5'
icon() { # name, draw commands...
    name=$1
    shift
    convert -size 24x24 "xc:$face" -strokewidth 1 "$@" -type TrueColor "BMP3:$name.bmp"
}
icon back -fill "$blue" -stroke '#1C4A80' \
    -draw 'polygon 2,12 11,3 11,8 21,8 21,16 11,16 11,21'
icon next -fill "$blue" -stroke '#1C4A80' \
    -draw 'polygon 21,12 12,3 12,8 2,8 2,16 12,16 12,21'
icon reload -fill none -stroke '#2E8B3A' -strokewidth 3 \
    -draw 'arc 4,4 20,20 300,210' \
    -fill '#2E8B3A' -stroke '#2E8B3A' -strokewidth 1 -draw 'polygon 14,2 21,4 16,10'
icon home -fill '#B5482F' -stroke '#7A2E1C' -draw 'polygon 12,2 23,12 1,12' \
    -fill '#E8D9B0' -stroke '#7A6A40' -draw 'rectangle 4,12 19,21' \
    -fill "$blue" -stroke '#1C4A80' -draw 'rectangle 10,14 14,21'
icon stop -fill '#C8282C' -stroke '#80181A' \
    -draw 'polygon 8,2 16,2 22,8 22,16 16,22 8,22 2,16 2,8' \
    -fill white -stroke white -draw 'rectangle 6,10 18,13'
icon search -fill '#DDEBF7' -stroke '#404040' -strokewidth 2 -draw 'circle 10,10 10,3' \
    -strokewidth 4 -draw 'line 15,15 21,21'
icon print -fill white -stroke '#606060' -draw 'rectangle 7,2 17,10' \
    -fill '#9A9A9A' -stroke '#505050' -draw 'roundrectangle 2,9 21,18 2,2' \
    -fill white -stroke '#606060' -draw 'rectangle 6,15 17,22' \
    -stroke '#A0A0A0' -draw 'line 8,18 15,18' -draw 'line 8,20 15,20'
icon about -fill "$blue" -stroke '#1C4A80' -draw 'circle 12,12 12,2' \
    -fill white -stroke white -draw 'rectangle 11,10 13,18' -draw 'rectangle 11,6 13,7'
icon exit -fill '#8A5A2B' -stroke '#5A3A1A' -draw 'rectangle 3,2 13,22' \
    -fill '#FFD24A' -stroke '#FFD24A' -draw 'circle 11,12 11,11' \
    -fill '#C8282C' -stroke '#80181A' -draw 'polygon 23,12 17,6 17,10 13,10 13,14 17,14 17,18'
convert -size 200x48 gradient:'#1C4A80-#3F86D0' -rotate 0 \
    -fill white -stroke '#E0E0E0' -draw 'polygon 10,10 24,6 24,40 10,44' \
    -fill '#F4F4F4' -draw 'polygon 24,6 38,10 38,44 24,40' \
    -stroke '#9AA8B8' -draw 'line 14,16 21,14' -draw 'line 14,22 21,20' -draw 'line 27,14 34,16' \
    -draw 'line 27,20 34,22' \
    -stroke none -fill white -font DejaVu-Sans-Bold -pointsize 20 -annotate +48+24 'Kelvra' \
    -font DejaVu-Sans -pointsize 13 -annotate +49+40 'eBook Reader' \
    -type TrueColor BMP3:logo.bmp
