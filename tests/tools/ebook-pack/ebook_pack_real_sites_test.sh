#!/usr/bin/env bash
# Real documentation sites from Debian packages, packed with the defaults:
# a Texinfo manual (index.html beside Index.html), Doxygen pages (one picture
# missing from every page), the Python documentation (scripts linked to
# /usr/share/javascript), with contents from a page list and from an .hhc file.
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
# The book keeps the renamed page's name as on disk, for links built by scripts.
[ "$("$pack" cat "$work/diff-memory" XSE4.KELC)" = $'Index.html\tINDEX_2.HTML' ] ||
  fail "the renamed pages' map: $("$pack" cat "$work/diff-memory" XSE4.KELC)"

# Contents from the manual's page list: one top item a page, titled by its
# <title>; the index node (Index.html) opens the page build renamed.
"$pack" new "$work/diff-project" --pages "$texinfo" > /dev/null || fail "new --pages on the Texinfo manual"
"$pack" build --reader "$reader" --out "$work/diff-contents" --page-list "$work/diff-project/pages.txt" \
  "$texinfo" 2> "$work/diff-contents.err" || fail "the Texinfo manual with its page list"
"$pack" cat "$work/diff-contents" XSE3.KELC > "$work/diff-contents.txt"
pages=$(grep -c . "$work/diff-project/pages.txt")
items=$(wc -l < "$work/diff-contents.txt")
[ "$items" -eq "$pages" ] && [ "$items" -gt 100 ] || fail "$items contents items for $pages listed pages"
grep -qx $'0\tIndex (Comparing and Merging Files)\tINDEX_2.HTML' "$work/diff-contents.txt" &&
  grep -qx $'0\tTop (Comparing and Merging Files)\tINDEX.HTML' "$work/diff-contents.txt" ||
  fail "the index and top nodes' items: $(grep -i index "$work/diff-contents.txt")"
echo "diffutils: $items contents items from $pages listed pages"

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

# Its contents as Sphinx's HTML Help builder writes them (Windows-1252, no
# charset named), made from the toctrees of contents.html.
items=$(python3 "$(dirname "$0")/sphinx_contents_to_hhc.py" "$python/contents.html" "$work/python.hhc") ||
  fail "python.hhc"
"$pack" build --reader "$reader" --out "$work/python-contents" --follow-outside-links \
  --contents "$work/python.hhc" "$python" 2> "$work/python-contents.err" || fail "the Python documentation with python.hhc"
"$pack" cat "$work/python-contents" XSE3.KELC > "$work/python-contents.txt"
kept=$(wc -l < "$work/python-contents.txt")
# Debian's compressed change log: every item of it one warning line, left out.
changelog=$(grep -c 'whatsnew/changelog.html' "$work/python.hhc")
grep -q "python.hhc:[0-9]*: $changelog items name whatsnew/changelog.html: no page WHATSNEW/CHANGELOG.HTML in the book" \
  "$work/python-contents.err" || fail "the change log's items: $(grep python.hhc "$work/python-contents.err" | head -3)"
[ "$(grep -c 'warning: .*python.hhc' "$work/python-contents.err")" -eq 1 ] || fail "more contents warnings: $(grep python.hhc "$work/python-contents.err" | head -3)"
[ "$items" -gt 10000 ] && [ "$kept" -eq $((items - changelog)) ] || fail "$kept contents items kept of $items"
grep -qx $'0\tWhat\u2019s New in Python\tWHATSNEW/INDEX.HTML' "$work/python-contents.txt" &&
  grep -q $'^2\tSummary \u2013 Release highlights\tWHATSNEW/3.11.HTML#summary-release-highlights$' "$work/python-contents.txt" ||
  fail "the Python contents' first items: $(head -3 "$work/python-contents.txt")"
"$pack" check "$work/python-contents" > "$work/python-contents.check" 2> /dev/null
grep '^contents' "$work/python-contents.check" && fail "check finds fault with the Python contents"
echo "python: $kept contents items kept of $items in python.hhc ($changelog on the missing change log), $(cut -f1 "$work/python-contents.txt" | sort -n | tail -1) levels below the top"

# The PostgreSQL manual (postgresql-doc-15, when installed) links every page
# to the next, the previous, the chapter and the maintainers (rev="made"):
# relations a browser does not load, so check reports none of them.
postgres=/usr/share/doc/postgresql-doc-15/html
if [ -f "$postgres/index.html" ]; then
  "$pack" build --reader "$reader" --out "$work/postgres" "$postgres" 2> /dev/null || fail "the PostgreSQL manual"
  "$pack" check "$work/postgres" > "$work/postgres.check" 2>&1 ||
    fail "check of the PostgreSQL manual: $(head -3 "$work/postgres.check")"
fi

[ "$failed" -eq 0 ] && echo "ebook-pack: Debian's Texinfo, Doxygen and Python sites pack"
exit "$failed"
