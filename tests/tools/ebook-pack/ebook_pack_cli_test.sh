#!/usr/bin/env bash
# ebook-pack's command line: every error ends with a message and a non-zero exit.
# usage: ebook_pack_cli_test.sh EBOOK_PACK READER WORK_DIR
set -uo pipefail
pack="$1" reader="$2" work="$3"
rm -rf "$work" && mkdir -p "$work/pages" && echo '<p>home' > "$work/pages/index.htm"
"$pack" build --reader "$reader" --out "$work/book" "$work/pages" || exit 1

failed=0
# expect EXIT TEXT COMMAND...: the command exits with EXIT and prints TEXT on stderr.
expect() {
  local code="$1" text="$2"
  shift 2
  "$@" >/dev/null 2>"$work/err"
  local got=$?
  if [ "$got" -ne "$code" ] || ! grep -qF -- "$text" "$work/err"; then
    echo "FAIL: $* -> exit $got: $(cat "$work/err")"
    failed=1
  fi
}
"$pack" --help | grep "usage: ebook-pack" >/dev/null || { echo "FAIL: --help"; failed=1; }
expect 2 "usage:" "$pack"
expect 2 "unknown command" "$pack" frobnicate
expect 2 "unknown option --colour" "$pack" build --colour x
# Without --reader the reader comes from beside ebook-pack; a copy of it with
# no readers around names where it looked.
mkdir -p "$work/lonely/bin" && cp "$pack" "$work/lonely/bin/"
expect 1 "no reader program for --target windows" "$work/lonely/bin/ebook-pack" build --out "$work/b2" "$work/pages"
expect 2 "unknown target \"w\"" "$pack" build --target w --out "$work/b2" "$work/pages"
expect 2 "needs --out" "$pack" build --reader "$reader" "$work/pages"
expect 2 "--button takes a number" "$pack" build --button 10 x
expect 1 "reader stub $work/nothing: there is no such file" "$pack" build --reader "$work/nothing" --out "$work/b2" "$work/pages"
expect 1 "the book folder $work/nothing: there is no such folder" "$pack" build --reader "$reader" --out "$work/b2" "$work/nothing"
expect 1 "decimal digits" "$pack" build --reader "$reader" --out "$work/b2" --splash-seconds 1.5 "$work/pages"
expect 1 "needs a Windows reader stub" "$pack" build --reader "$reader" --out "$work/b2" --no-relocate "$work/pages"
expect 1 "the folder $work/no/dir does not exist" "$pack" build --reader "$reader" --out "$work/no/dir/b2" "$work/pages"
expect 1 "no entry MISSING.HTM" "$pack" cat "$work/book" MISSING.HTM
expect 1 "Cannot open file" "$pack" list "$work/nothing"
expect 2 "list takes one BOOK" "$pack" list
mkdir -p "$work/pages/sub" && touch "$work/pages/sub/aux.htm"
expect 1 "sub/aux.htm" "$pack" build --reader "$reader" --out "$work/b2" "$work/pages"
[ "$("$pack" cat "$work/book" INDEX.HTM)" = "<p>home" ] || { echo "FAIL: cat"; failed=1; }
rm -rf "$work/pages/sub"

# A name that forms the start marker with the end marker before it.
mkdir -p "$work/marker" && touch "$work/marker/1!"
expect 1 "cannot pack 1!: the name would form the start marker" \
  "$pack" build --reader "$reader" --out "$work/b2" "$work/marker"

# A book with a damaged entry between two sound ones: list shows all three,
# marks the damaged one and fails; cat and extract name it.
mkdir -p "$work/three" && for p in A B C; do echo "<p>page $p" > "$work/three/$p.HTM"; done
"$pack" build --reader "$reader" --out "$work/damaged" "$work/three" 2>/dev/null || exit 1
at=$(LC_ALL=C grep -obUaP 'B\.HTM\xB6' "$work/damaged" | tail -1 | cut -d: -f1)
printf 'XXXX' | dd of="$work/damaged" bs=1 seek=$((at + 6)) conv=notrunc status=none
expect 1 "entry B.HTM does not inflate" "$pack" list "$work/damaged"
"$pack" list "$work/damaged" 2>/dev/null > "$work/listed"
grep -q " A.HTM$" "$work/listed" && grep -q " C.HTM$" "$work/listed" &&
  grep -q "B.HTM  (damaged: " "$work/listed" || { echo "FAIL: list hides entries"; failed=1; }
expect 1 "entry B.HTM does not inflate" "$pack" cat "$work/damaged" B.HTM
expect 1 "entry B.HTM not written: does not inflate" "$pack" extract "$work/damaged" "$work/x1"
[ -f "$work/x1/A.HTM" ] && [ -f "$work/x1/C.HTM" ] || { echo "FAIL: extract stopped"; failed=1; }
expect 1 "ebook-pack search: " "$pack" search --text "$work/damaged" page
expect 2 "give --text as well" "$pack" search --json "$work/book" home
expect 2 "search takes a BOOK and a QUERY" "$pack" search --text "$work/book"

# extract never writes into a folder that holds anything unless told to.
expect 1 "is not empty; --force" "$pack" extract "$work/book" "$work/x1"
"$pack" extract --force "$work/book" "$work/x1" || { echo "FAIL: extract --force"; failed=1; }
[ "$failed" -eq 0 ] && echo "ebook-pack: every error reported"
exit "$failed"
