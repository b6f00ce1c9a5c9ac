#!/bin/sh
# Draws the sample eBook's pictures: nine 24 x 24 toolbar buttons on the
# toolbar's cream (clCream), a 48 x 32 logo and a 320 x 200 splash, as the
# uncompressed 24-bit Windows bitmaps the reader loads. The BMP files are
# committed; run this again (ImageMagick) only to change them.
set -e
cd "$(dirname "$0")"
cream='#FFFBF0'
navy='#1F3A68'
teal='#1E8C8C'
light='#CFE6E6'
button() { # number, draw commands...
    n=$1
    shift
    convert -size 24x24 "xc:$cream" -strokewidth 1.5 "$@" -type TrueColor "BMP3:button$n.bmp"
}
# Back and Next: round tiles with a white arrow.
button 1 -fill "$teal" -stroke "$navy" -draw 'circle 12,12 12,2' \
    -fill white -stroke white -strokewidth 1 -draw 'polygon 6,12 12,6 12,10 17,10 17,14 12,14 12,18'
button 2 -fill "$teal" -stroke "$navy" -draw 'circle 12,12 12,2' \
    -fill white -stroke white -strokewidth 1 -draw 'polygon 18,12 12,6 12,10 7,10 7,14 12,14 12,18'
# Reload: a circling arrow.
button 3 -fill none -stroke "$teal" -strokewidth 3 -draw 'arc 4,4 20,20 320,230' \
    -fill "$teal" -stroke "$teal" -strokewidth 1 -draw 'polygon 13,1 21,4 15,10'
# Home: a house.
button 4 -fill "$navy" -stroke "$navy" -strokewidth 1 -draw 'polygon 12,2 23,12 20,12 12,5 4,12 1,12' \
    -fill "$light" -stroke "$navy" -draw 'polygon 5,12 12,6 19,12 19,21 5,21' \
    -fill "$teal" -stroke "$navy" -draw 'rectangle 10,14 14,21'
# Stop: a red octagon with a white bar.
button 5 -fill '#C0392B' -stroke '#7B1E14' -draw 'polygon 8,2 16,2 22,8 22,16 16,22 8,22 2,16 2,8' \
    -fill white -stroke white -strokewidth 1 -draw 'rectangle 6,11 18,13'
# Search: a magnifying glass.
button 6 -fill "$light" -stroke "$navy" -strokewidth 2.5 -draw 'circle 10,10 10,3' \
    -stroke "$teal" -strokewidth 4 -draw 'line 15,15 21,21'
# Print: a printer with a sheet.
button 7 -fill white -stroke "$navy" -strokewidth 1 -draw 'rectangle 7,2 17,9' \
    -fill "$navy" -stroke "$navy" -draw 'roundrectangle 2,9 22,17 2,2' \
    -fill white -stroke "$navy" -draw 'rectangle 6,14 18,22' \
    -stroke "$teal" -draw 'line 8,17 16,17' -draw 'line 8,19 14,19' \
    -fill '#6BD16B' -stroke none -draw 'rectangle 18,11 20,12'
# About: an "i" in a circle.
button 8 -fill "$navy" -stroke "$navy" -draw 'circle 12,12 12,2' \
    -fill white -stroke none -draw 'circle 12,7 12,5.5' -draw 'roundrectangle 10.5,10 13.5,18 1,1'
# Exit: an open door with an arrow out.
button 9 -fill "$light" -stroke "$navy" -strokewidth 1 -draw 'rectangle 3,2 14,22' \
    -fill "$teal" -stroke "$navy" -draw 'polygon 3,2 10,5 10,23 3,22' \
    -fill '#C0392B' -stroke '#7B1E14' -draw 'polygon 23,12 17,6 17,10 12,10 12,14 17,14 17,18'
# The logo: an open book.
convert -size 48x32 "xc:$cream" \
    -fill "$navy" -stroke "$navy" -draw 'roundrectangle 4,6 44,29 3,3' \
    -fill white -stroke "$light" -strokewidth 1 -draw 'polygon 7,5 23,8 23,27 7,24' \
    -draw 'polygon 25,8 41,5 41,24 25,27' \
    -stroke "$teal" -draw 'line 10,10 20,12' -draw 'line 10,14 20,16' -draw 'line 10,18 17,19.5' \
    -draw 'line 28,12 38,10' -draw 'line 28,16 38,14' -draw 'line 28,20 35,18.5' \
    -type TrueColor BMP3:logo.bmp
# The splash: the book's name on a deep blue gradient, an open book beside it.
convert -size 320x200 gradient:'#2A5298-#1E3C72' \
    -fill '#FFFFFF22' -stroke none -draw 'circle 260,40 340,40' \
    -fill white -stroke '#CFE6E6' -strokewidth 1 -draw 'polygon 206,70 246,78 246,150 206,142' \
    -fill '#F4F8F8' -draw 'polygon 248,78 288,70 288,142 248,150' \
    -stroke "$teal" -strokewidth 2 -draw 'line 214,88 238,93' -draw 'line 214,100 238,105' \
    -draw 'line 214,112 232,116' -draw 'line 256,93 280,88' -draw 'line 256,105 280,100' \
    -draw 'line 256,117 274,113' \
    -stroke none -fill white -font DejaVu-Sans-Bold -pointsize 20 -annotate +20+80 'Reading and' \
    -annotate +20+106 'making eBooks' \
    -fill '#CFE6E6' -font DejaVu-Sans -pointsize 12 -annotate +20+134 'A Kelvra sample eBook' \
    -fill '#FFFFFF99' -pointsize 10 -annotate +20+182 'KELVRA-SAMPLE-1' \
    -type TrueColor BMP3:splash.bmp
