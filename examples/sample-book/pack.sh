#!/usr/bin/env bash
# Packs this sample eBook: every resource it has (settings, page list, splash
# picture for 2 s, logo, the nine button pictures) and its pages.
# usage: pack.sh EBOOK_PACK READER OUT
set -euo pipefail
pack="$1" reader="$2" out="$3"
sample="$(cd "$(dirname "$0")" && pwd)"
buttons=()
for i in 1 2 3 4 5 6 7 8 9; do buttons+=(--button "$i" "$sample/pictures/button$i.bmp"); done
"$pack" build --reader "$reader" --out "$out" \
  --settings "$sample/settings.ini" --page-list "$sample/pages.txt" \
  --splash "$sample/pictures/splash.bmp" --splash-seconds 2 \
  --logo "$sample/pictures/logo.bmp" "${buttons[@]}" "$sample/pages"
