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
"$pack" --help | grep -q "usage: ebook-pack" || { echo "FAIL: --help"; failed=1; }
expect 2 "usage:" "$pack"
expect 2 "unknown command" "$pack" frobnicate
expect 2 "unknown option --colour" "$pack" build --colour x
expect 2 "needs --reader" "$pack" build --out "$work/b2" "$work/pages"
expect 2 "needs --out" "$pack" build --reader "$reader" "$work/pages"
expect 2 "--button takes a number" "$pack" build --button 10 x
expect 1 "Cannot open file $work/nothing" "$pack" build --reader "$work/nothing" --out "$work/b2" "$work/pages"
expect 1 "is not a folder" "$pack" build --reader "$reader" --out "$work/b2" "$work/nothing"
expect 1 "decimal digits" "$pack" build --reader "$reader" --out "$work/b2" --splash-seconds 1.5 "$work/pages"
expect 1 "needs a Windows reader stub" "$pack" build --reader "$reader" --out "$work/b2" --no-relocate "$work/pages"
expect 1 "Cannot create file $work/no/dir/b2" "$pack" build --reader "$reader" --out "$work/no/dir/b2" "$work/pages"
expect 1 "no entry MISSING.HTM" "$pack" cat "$work/book" MISSING.HTM
expect 1 "Cannot open file" "$pack" list "$work/nothing"
expect 2 "list takes one BOOK" "$pack" list
mkdir -p "$work/pages/sub" && touch "$work/pages/sub/aux.htm"
expect 1 "sub/aux.htm" "$pack" build --reader "$reader" --out "$work/b2" "$work/pages"
[ "$("$pack" cat "$work/book" INDEX.HTM)" = "<p>home" ] || { echo "FAIL: cat"; failed=1; }
[ "$failed" -eq 0 ] && echo "ebook-pack: every error reported"
exit "$failed"
