#!/usr/bin/env bash
# Sites as they are: names equal in capitals, links, special files, the book
# written into its own folder, check's JSON, a reader with debug data.
# usage: ebook_pack_site_test.sh EBOOK_PACK READER WORK_DIR
set -uo pipefail
pack="$1" reader="$2" work="$3"
rm -rf "$work" && mkdir -p "$work"
failed=0
fail() { echo "FAIL: $*"; failed=1; }
build() { "$pack" build --reader "$reader" "$@"; }

# Two files equal in capitals are both packed; the exact-case links follow the renamed one.
site="$work/site"
mkdir -p "$site/css"
echo '<title>Manual</title><a href="Index.html">[Index]</a>' > "$site/index.html"
echo '<h1>The index</h1><a href="index.html">[Top]</a>' > "$site/Index.html"
echo 'p { background: url(../Index.html) }' > "$site/css/s.css"
build --out "$work/case.book" "$site" 2> "$work/case.err" || fail "build of a site with Index.html and index.html: $(cat "$work/case.err")"
grep -q "renamed Index.html to INDEX_2.HTML" "$work/case.err" || fail "build does not say what it renamed: $(cat "$work/case.err")"
grep -q warning "$work/case.err" && fail "warnings after renaming: $(cat "$work/case.err")"
[ "$("$pack" cat "$work/case.book" INDEX.HTML)" = '<title>Manual</title><a href="INDEX_2.HTML">[Index]</a>' ] ||
  fail "the [Index] link is not rewritten: $("$pack" cat "$work/case.book" INDEX.HTML)"
"$pack" cat "$work/case.book" INDEX_2.HTML | grep -c "The index" > /dev/null || fail "INDEX_2.HTML is not the index page"
[ "$("$pack" cat "$work/case.book" CSS/S.CSS)" = 'p { background: url(../INDEX_2.HTML) }' ] ||
  fail "the style sheet's link is not rewritten"

# Links inside are followed, outside refused with their names, special files named and skipped.
mkdir -p "$work/outside" "$work/links/real"
echo secret > "$work/outside/secret.txt"
echo '<a href="alias/p.htm">p</a>' > "$work/links/index.htm"
echo p > "$work/links/real/p.htm"
ln -s real "$work/links/alias"
ln -s "$work/outside/secret.txt" "$work/links/s.txt"
mkfifo "$work/links/pipe"
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$work/links/sock"
build --out "$work/links.book" "$work/links" 2> "$work/links.err" && fail "an outside link was packed"
grep -q "cannot pack s.txt: it is a link to $work/outside/secret.txt, outside the book's folder" "$work/links.err" ||
  fail "the outside link is not named: $(cat "$work/links.err")"
[ -e "$work/links.book" ] || [ -e "$work/links.book.partial" ] && fail "a refused build left a file"
build --out "$work/links/links.book" --follow-outside-links "$work/links" 2> "$work/links.err" ||
  fail "--follow-outside-links: $(cat "$work/links.err")"
grep -q "skipped pipe: a FIFO, not a file" "$work/links.err" || fail "the FIFO is not named"
grep -q "skipped sock: a socket, not a file" "$work/links.err" || fail "the socket is not named"
# Built again into the same folder: the first book is not packed into the second.
build --out "$work/links/links.book" --follow-outside-links "$work/links" 2> /dev/null || fail "second build"
[ "$("$pack" list "$work/links/links.book" | awk 'NR>1 {print $2}' | tr '\n' ' ')" = \
  "XSE1.KELC ALIAS/P.HTM INDEX.HTM REAL/P.HTM S.TXT " ] ||
  fail "entries: $("$pack" list "$work/links/links.book")"

# check --json: the same problems, for a program to read.
mkdir -p "$work/broken"
for p in a b c; do echo '<img src="pics/logo.png">' > "$work/broken/$p.htm"; done
build --out "$work/broken.book" --home a.htm "$work/broken" 2> /dev/null
"$pack" check "$work/broken.book" > "$work/check.out" 2> /dev/null
[ "$(cat "$work/check.out")" = "PICS/LOGO.PNG: no such entry, linked from 3 pages, e.g. A.HTM, B.HTM" ] ||
  fail "check: $(cat "$work/check.out")"
"$pack" check --json "$work/broken.book" > "$work/check.json" 2> /dev/null
[ $? -eq 1 ] || fail "check --json of a broken book does not exit 1"
python3 -c '
import json, sys
report = json.load(open(sys.argv[1]))
assert report["problems"] == [{"where": "PICS/LOGO.PNG",
    "what": "no such entry, linked from 3 pages, e.g. A.HTM, B.HTM"}], report
assert report["book"].endswith("broken.book"), report
' "$work/check.json" || fail "check --json: $(cat "$work/check.json")"

# A reader that still holds debug data is named: every book would carry it.
objcopy --add-section .debug_info="$work/site/index.html" "$reader" "$work/debug-reader"
build --reader "$work/debug-reader" --out "$work/debug.book" "$site" 2> "$work/debug.err" ||
  fail "build with a debug reader"
grep -q "warning: the reader stub $work/debug-reader still holds debug sections (.debug_info)" "$work/debug.err" ||
  fail "no warning of the debug sections: $(cat "$work/debug.err")"

[ "$failed" -eq 0 ] && echo "ebook-pack: sites pack as they are"
exit "$failed"
