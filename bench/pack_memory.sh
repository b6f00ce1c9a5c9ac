#!/usr/bin/env bash
# ebook-pack build's peak memory on a generated 64 MiB site (48 MiB of text
# pages, sixteen 1 MiB pictures that do not compress): it streams, so the peak
# stays near the largest file plus buffers (a 4 MiB batch of pages, and the
# encoder tables of up to four threads, about 9 MB each), not the
# folder's size.
# usage: bench/pack_memory.sh EBOOK_PACK READER
set -euo pipefail
pack="$1" reader="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/site/pics"
# Text pages of about 72 KiB each from a fixed vocabulary, then the pictures.
words=$(set +o pipefail; head -c 600000 /dev/urandom | tr -dc 'a-z' | fold -w 7 | head -3000 | tr '\n' ' ')
for i in $(seq 0 689); do
  { printf '<html><head><title>Page %d</title></head><body><p>' "$i"
    for _ in 1 2 3; do printf '%s' "$words"; done
    printf '<a href="page%d.htm">next</a></p></body></html>\n' "$((i + 1))"; } > "$work/site/page$i.htm"
done
for j in $(seq 0 15); do head -c 1048576 /dev/urandom > "$work/site/pics/pic$j.bmp"; done
size=$(du -sk "$work/site" | cut -f1)
/usr/bin/time -v "$pack" build --reader "$reader" --out "$work/book" "$work/site" \
  2> "$work/time" > /dev/null
peak=$(awk -F': ' '/Maximum resident/ {print $2}' "$work/time")
echo "ebook-pack build: site $((size / 1024)) MiB, largest file 1 MiB, peak memory $((peak / 1024)) MiB"
echo "peak / site size: $(awk -v p="$peak" -v s="$size" 'BEGIN {printf "%.3f", p / s}')"
