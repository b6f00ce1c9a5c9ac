#!/usr/bin/env bash
# What an author does with ebook-pack: new, build (with and without settings),
# check, search, settings. Each step's output and exit code.
# usage: ebook_pack_author_test.sh EBOOK_PACK READER SOURCE_DIR WORK_DIR
set -uo pipefail
pack="$1" reader="$2" source="$3" work="$4"
rm -rf "$work" && mkdir -p "$work"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# The reference printed is the page in docs/, byte for byte.
"$pack" settings | diff -u "$source/docs/ebook-settings.md" - ||
  fail "docs/ebook-settings.md differs from ebook-pack settings (regenerate it with: ebook-pack settings > docs/ebook-settings.md)"

# new makes a project whose build line works as written, and whose book checks clean.
"$pack" new "$work/project" --title "Field Notes" --reader "$reader" > "$work/new.out" || fail "new"
sh "$work/project/build.sh" 2> "$work/build.err" || fail "build.sh: $(cat "$work/build.err")"
[ -s "$work/build.err" ] && fail "a new project builds with messages: $(cat "$work/build.err")"
"$pack" check "$work/project/book" > "$work/check.out" 2>&1 || fail "check of a new project: $(cat "$work/check.out")"
grep -q "^DATA=11111111100000000000$" "$work/project/settings.ini" || fail "settings.ini has no DATA line"
grep -q "^title=Field Notes$" "$work/project/settings.ini" || fail "settings.ini title"
[ "$("$pack" search "$work/project/book" "FIRST PAGE" 2>/dev/null)" = "$(printf 'INDEX.HTM\tField Notes')" ] ||
  fail "search of a new project"
grep -q "^mode=text$" "$work/project/settings.ini" || fail "settings.ini does not choose the text search"
[ "$("$pack" search --text "$work/project/book" '"First  Page"' 2>/dev/null)" = "$(printf 'INDEX.HTM\t1\tField Notes')" ] ||
  fail "text search of a new project"
[ "$("$pack" search --text --json "$work/project/book" 'FIELD' 2>/dev/null)" = "$(printf '[\n {"entry": "INDEX.HTM", "count": 2, "title": "Field Notes"}\n]')" ] ||
  fail "text search of a new project as JSON"
# Its contents.txt, built by build.sh, gives the book its contents: the first page.
contents=$("$pack" cat "$work/project/book" XSE3.KELC)
[ "$contents" = $'0\tField Notes\tINDEX.HTM' ] || fail "contents of a new project: $contents"
grep -q '^#' "$work/project/contents.txt" || fail "contents.txt explains nothing"
"$pack" new "$work/project" > /dev/null 2>&1 && fail "new wrote into a project that exists"

# build without --settings says what it chose, and the book checks clean.
mkdir -p "$work/site/_sources" "$work/site/sub"
echo '<title>Start</title><a href="sub/Page.html#x">p</a>' > "$work/site/Index.html"
echo '<a href="../index.html?v=1">home</a> <img src="pic%201.png">' > "$work/site/sub/page.html"
echo 'png' > "$work/site/sub/pic 1.png"
echo 'source' > "$work/site/_sources/index.txt"
"$pack" build --reader "$reader" --out "$work/site.book" --exclude _sources "$work/site" \
  2> "$work/site.err" || fail "build without settings"
grep -q 'no --settings: writing default settings: title "Start", home page INDEX.HTML' \
  "$work/site.err" || fail "build does not say which settings it wrote: $(cat "$work/site.err")"
grep -q warning "$work/site.err" && fail "warnings on a sound site: $(cat "$work/site.err")"
"$pack" check "$work/site.book" > /dev/null 2>&1 || fail "check of a sound site"
"$pack" list "$work/site.book" | grep -q _SOURCES && fail "--exclude left _sources in"
"$pack" cat "$work/site.book" XSE1.KELC | tr -d '\r' | grep "^mode=text$" >/dev/null ||
  fail "build without settings does not choose the text search"

# A broken link and a missing home page: build warns, check names page and target, exits 1.
echo '<a href="gone.htm">gone</a>' > "$work/site/sub/page.html"
"$pack" build --reader "$reader" --out "$work/broken.book" --home start.htm "$work/site" \
  2> "$work/broken.err" || fail "build with warnings failed"
grep -q "warning: SUB/PAGE.HTML: link gone.htm: no entry SUB/GONE.HTM" "$work/broken.err" ||
  fail "build does not warn of the broken link: $(cat "$work/broken.err")"
"$pack" check "$work/broken.book" > "$work/broken.out" 2>/dev/null
[ $? -eq 1 ] || fail "check of a broken book does not exit 1"
printf '%s\n' "settings: home page START.HTM is no entry of the book" \
  "SUB/PAGE.HTML: link gone.htm: no entry SUB/GONE.HTM" | diff -u - "$work/broken.out" ||
  fail "check's lines"

[ "$failed" -eq 0 ] && echo "ebook-pack: new, build, check, search and settings behave"
exit "$failed"
