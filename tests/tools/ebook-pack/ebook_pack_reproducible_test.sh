#!/usr/bin/env bash
# The same pages and options give the same book, byte for byte: built at
# another time, from another working folder, with the folder named another
# way, after its files were written in another order.
# usage: ebook_pack_reproducible_test.sh EBOOK_PACK READER WORK_DIR
set -uo pipefail
pack="$1" reader="$2" work="$3"
rm -rf "$work" && mkdir -p "$work/one" "$work/two"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

make_site() { # folder, order of the files
  mkdir -p "$1/Guide" "$1/pics"
  for f in $2; do
    case "$f" in
      index) echo '<title>Same Book</title><a href="Guide/a.htm">a</a><img src="pics/p.bmp">' > "$1/index.html" ;;
      a) echo '<a href="../index.html">home</a>' > "$1/Guide/a.htm" ;;
      pic) head -c 5000 /dev/zero | tr '\0' 'p' > "$1/pics/p.bmp" ;;
    esac
  done
}
make_site "$work/one/site" "index a pic"
(cd "$work/one" && "$pack" build --reader "$reader" --out "$work/one.book" site) 2> "$work/one.err" ||
  fail "first build: $(cat "$work/one.err")"
sleep 1.1
make_site "$work/two/site" "pic a index"
touch -d '2001-02-03 04:05:06' "$work/two/site/index.html"
(cd / && "$pack" build --reader "$reader" --out "$work/two.book" "$work/two/site/") 2> "$work/two.err" ||
  fail "second build: $(cat "$work/two.err")"
cmp "$work/one.book" "$work/two.book" || fail "two builds of the same pages differ"
grep -q 'title "Same Book"' "$work/one.err" || fail "the builds did not take the page's title"

[ "$failed" -eq 0 ] && echo "ebook-pack: the same pages give the same book"
exit "$failed"
