#!/usr/bin/env bash
# Packs the sample eBook, then checks that list and cat give back every file of
# it byte for byte and that extract writes every page.
# usage: sample_book_test.sh EBOOK_PACK READER SAMPLE_DIR WORK_DIR
set -euo pipefail
pack="$1" reader="$2" sample="$3" work="$4"
rm -rf "$work" && mkdir -p "$work"
book="$work/sample-book"

"$sample/pack.sh" "$pack" "$reader" "$book"

# Every expected entry with the file it must reproduce.
declare -A source=(
  [XSE1.KELC]="$sample/settings.ini" [XSE2.KELC]="$sample/pages.txt"
  [XSE0.KELC]="$sample/pictures/splash.bmp" [LOGO.KELC]="$sample/pictures/logo.bmp"
)
for i in 1 2 3 4 5 6 7 8 9; do source[B$i.KELC]="$sample/pictures/button$i.bmp"; done
while IFS= read -r -d '' file; do
  rel="${file#"$sample/pages/"}"
  source[${rel^^}]="$file"
done < <(find "$sample/pages" -type f -print0)

"$pack" list "$book" > "$work/list.txt"
tail -n +2 "$work/list.txt" | awk '{print $2}' | sort > "$work/listed"
{ printf '%s\n' "${!source[@]}"; echo XSEI.KELC; echo XSE3.KELC; } | sort > "$work/expected"
diff -u "$work/expected" "$work/listed"

failed=0
for name in "${!source[@]}"; do
  "$pack" cat "$book" "$name" > "$work/entry"
  if ! cmp -s "$work/entry" "${source[$name]}"; then
    echo "entry $name differs from ${source[$name]}"
    failed=1
  fi
  size=$(awk -v n="$name" '$2 == n {print $1}' "$work/list.txt")
  [ "$size" = "$(stat -c %s "${source[$name]}")" ] || { echo "listed size of $name is $size"; failed=1; }
done
[ "$("$pack" cat "$book" xsei.kelc)" = 2 ] || { echo "XSEI.KELC is not 2"; failed=1; }
# Built with a page list, the book's contents are its pages in that order, top
# items titled by their <title>.
contents=$("$pack" cat "$book" XSE3.KELC)
[ "$(cut -f3 <<< "$contents")" = "$(tr -d '\r' < "$sample/pages.txt")" ] &&
  [ "$(head -1 <<< "$contents")" = $'0\tKelvra sample eBook\tINDEX.HTM' ] &&
  [ "$(cut -f1 <<< "$contents" | sort -u)" = 0 ] || { echo "contents: $contents"; failed=1; }

"$pack" extract "$book" "$work/extracted"
diff -r "$sample/pages" "$work/extracted" || failed=1

[ "$failed" -eq 0 ] && echo "sample book: every file reproduced"
exit "$failed"
