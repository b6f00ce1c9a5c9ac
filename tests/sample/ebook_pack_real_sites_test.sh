#!/usr/bin/env bash
# Real documentation sites from Debian packages, packed with the defaults:
# a Texinfo manual (index.html beside Index.html), Doxygen pages (one picture
# missing from every page), the Python documentation (scripts linked to
# /usr/share/javascript).
# usage: ebook_pack_real_sites_test.sh EBOOK_PACK READER WORK_DIR
set -uo pipefail
pack="$1" reader="$2" work="$3"
rm -rf "$work" && mkdir -p "$work"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

texinfo=/usr/share/doc/diffutils
for mode in memory folder; do
  option=()
  [ "$mode" = folder ] && option=(--folder-mode)
  "$pack" build --reader "$reader" --out "$work/diff-$mode" "${option[@]}" "$texinfo" 2> "$work/diff-$mode.err" ||
    fail "the Texinfo manual ($mode): $(cat "$work/diff-$mode.err")"
  grep -q warning "$work/diff-$mode.err" && fail "warnings on the Texinfo manual ($mode): $(cat "$work/diff-$mode.err")"
  "$pack" check "$work/diff-$mode" > "$work/diff-$mode.check" 2>&1 ||
    fail "check of the Texinfo manual ($mode): $(cat "$work/diff-$mode.check")"
done
grep -q 'title "Top (Comparing and Merging Files)", home page INDEX.HTML' "$work/diff-memory.err" ||
  fail "title and home page: $(cat "$work/diff-memory.err")"
grep -q "renamed Index.html to INDEX_2.HTML" "$work/diff-memory.err" || fail "Index.html is not renamed"
# Every "[Index]" link of the manual leads to the index node, the home page stays the Top node.
links=$("$pack" cat "$work/diff-memory" COMPARISON.HTML | grep -o '<a href="[^"]*" title="Index" rel="index">' | sort -u)
[ "$links" = '<a href="INDEX_2.HTML" title="Index" rel="index">' ] || fail "[Index] links: $links"
"$pack" cat "$work/diff-memory" INDEX_2.HTML | grep -c "<title>Index (Comparing" > /dev/null || fail "INDEX_2.HTML is not the index node"
"$pack" cat "$work/diff-memory" INDEX.HTML | grep -c "<title>Top (Comparing" > /dev/null || fail "INDEX.HTML is not the Top node"

doxygen=/usr/share/doc/libjsoncpp-doc
"$pack" build --reader "$reader" --out "$work/json" "$doxygen" 2> /dev/null || fail "the Doxygen pages"
"$pack" check "$work/json" > "$work/json.check" 2> /dev/null
[ "$(wc -l < "$work/json.check")" -eq 1 ] &&
  grep -Eq '^DOXYGEN.PNG: no such entry, linked from [0-9]{3} pages, e.g. [A-Z0-9_]+.HTML, [A-Z0-9_]+.HTML$' "$work/json.check" ||
  fail "the Doxygen pages' missing picture is not one line: $(head -3 "$work/json.check")"

python=/usr/share/doc/python3/html
"$pack" build --reader "$reader" --out "$work/python" "$python" 2> "$work/python.err" &&
  fail "the links to /usr/share/javascript were followed without being asked"
grep -q "_static/jquery.js: it is a link to " "$work/python.err" || fail "the outside link is not named: $(cat "$work/python.err")"
"$pack" build --reader "$reader" --out "$work/python" --follow-outside-links "$python" 2> /dev/null ||
  fail "the Python documentation with --follow-outside-links"
"$pack" check "$work/python" > "$work/python.check" 2> /dev/null
# Debian compresses the change log (changelog.html.gz); nothing else is missing.
grep -v '^WHATSNEW/CHANGELOG.HTML: no such entry, linked from' "$work/python.check" &&
  fail "the Python documentation has problems"

[ "$failed" -eq 0 ] && echo "ebook-pack: Debian's Texinfo, Doxygen and Python sites pack"
exit "$failed"
