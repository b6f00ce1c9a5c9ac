#!/usr/bin/env bash
# What a careless or unlucky author meets, one row each: the exit status and
# a message that names the file and says what to do, and nothing of the
# author's lost (every file of the project keeps its bytes unless the row
# made it).
# usage: ebook_pack_messages_test.sh EBOOK_PACK READER WINDOWS_READER WORK_DIR
set -uo pipefail
pack=$(realpath "$1") reader=$(realpath "$2") winreader=$(realpath "$3") work="$4"
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
failed=0
fail() { echo "FAIL: $*"; failed=1; }
trap 'umount "$work/small" 2>/dev/null' EXIT

mkdir -p site outdir
printf '<title>Home</title><p>home' > site/index.htm
printf '[cSettings]\r\nDATA=1111111110000000000\r\nhome=INDEX.HTM\r\n' > settings.ini
printf 'Home\tindex.htm\n' > contents.txt
printf 'INDEX.HTM\r\nMISSING.HTM\r\n' > pages.txt
printf 'Home\tindex.htm\n\tIndented\tindex.htm\n' > tabbed.txt
cp "$reader" myreader
echo 'my notes' > book.partial
convert -size 16x16 xc:teal splash.png && convert -size 32x32 xc:teal icon.png &&
  convert -size 40x20 xc:teal wide.png || exit 1
cp /bin/true program
# A book holding an entry of its own file's name.
mkdir -p own ownsite && cp site/index.htm ownsite/ && printf 'same name' > ownsite/OWN.EXE
"$pack" build --reader "$reader" --out own/OWN.EXE --settings settings.ini ownsite 2>/dev/null ||
  exit 1
long=$(head -c 100000 /dev/zero | tr '\0' 9)

# What the rows write themselves (out*, book) is left out.
sums() { find . -path ./small -prune -o -type f ! -name 'out*' ! -name '*.sums' ! -name book -print0 |
  sort -z | xargs -0 md5sum; }
sums > before.sums

# row STATUS TEXT COMMAND...: the command exits with STATUS and says TEXT on stderr.
row() {
  local status="$1" text="$2"
  shift 2
  "$@" >out.stdout 2>out.err
  local got=$?
  if [ "$got" -ne "$status" ] || ! grep -qF -- "$text" out.err; then
    fail "$* -> exit $got (expected $status, \"$text\"): $(head -c 600 out.err)"
  fi
}
b() { "$pack" build --reader "$reader" "$@"; }
row 1 "the book site/index.htm would be written over the page index.htm of the book's folder site" \
  b --out site/index.htm site
row 1 "the book settings.ini would be written over the settings settings.ini" \
  b --out settings.ini --settings settings.ini site
row 1 "the book contents.txt would be written over the contents contents.txt" \
  b --out contents.txt --contents contents.txt site
row 1 "the book myreader would be written over the reader myreader" \
  "$pack" build --reader myreader --out myreader site
row 1 "the book program would be written over a file that is not an eBook" b --out program site
row 1 "cannot write the book nodir/sub/b: the folder nodir/sub does not exist" \
  b --out nodir/sub/b site
row 1 "the book outdir is a folder; name the book's file in it" b --out outdir site
row 1 "the book folder nosite: there is no such folder" b --out out.book nosite
row 1 "settings text outdir: it is a folder, not a file" b --out out.book --settings outdir site
row 1 "page list nodir/pages.txt: there is no folder nodir" \
  b --out out.book --page-list nodir/pages.txt site
row 1 "program is not an eBook: it holds no entries" "$pack" check program
row 1 "program is not an eBook: it holds no entries" "$pack" list program
row 0 "warning: pages.txt:2: MISSING.HTM is no entry of the book" \
  b --out out.book --settings settings.ini --page-list pages.txt site
row 0 "warning: the splash picture splash.png (XSE0.KELC): the picture cannot be shown" \
  b --out out.book --splash splash.png site
row 0 "tabbed.txt:2: a TAB in the indentation: indent with two spaces a level" \
  b --out out.book --contents tabbed.txt site
row 1 "icon wide.png: a PNG picture 40x20 pixels; an icon picture is square and at most 256 pixels. Make an icon file of it with the sizes Windows shows: convert wide.png" \
  "$pack" build --reader "$winreader" --out out.exe --icon wide.png site
"$pack" build --reader "$winreader" --out out.exe --icon icon.png site 2>out.err ||
  fail "a square PNG icon is refused: $(cat out.err)"
row 2 "... (100" "$pack" build --button 1 x --title "$long" "--unknown$long"
[ "$(wc -c <out.err)" -lt 1200 ] || fail "a message of $(wc -c <out.err) bytes"
# The tool's own files: an author's book.partial is kept.
b --out book site 2>out.err || fail "build beside book.partial: $(cat out.err)"
# No progress line where standard error is no terminal.
grep -q $'\r' out.err && fail "a progress line in a file: $(od -c out.err | head -3)"
# extract into the book's own folder: the book is not written over.
row 1 "entry OWN.EXE not written: the file there is the book being read" \
  "$pack" extract own/OWN.EXE own --force
"$pack" cat own/OWN.EXE INDEX.HTM >>own/OWN.EXE 2>out.err && fail "cat into the book it reads"
grep -qF "the standard output is the book own/OWN.EXE itself" out.err || fail "cat: $(cat out.err)"

# Nothing of the author's changed (own/INDEX.HTM is extract's to write).
sums | grep -v ' ./own/INDEX.HTM$' > after.sums
grep -v ' ./own/INDEX.HTM$' before.sums | diff - after.sums >/dev/null ||
  fail "files changed: $(grep -v ' ./own/INDEX.HTM$' before.sums | diff - after.sums)"
ls ./*.partial site/*.partial 2>/dev/null | grep -vx './book.partial' && fail "temporary files left"

# A full disk, where a small one can be mounted.
mkdir -p small
if mount -t tmpfs -o size=64k tmpfs small 2>/dev/null; then
  head -c 200000 /dev/urandom > site/big.bin
  row 1 "cannot write the book small/b: the disk is full" b --out small/b site
  ls small | grep -q . && fail "a full disk kept $(ls small)"
  mkdir -p small/x && umount small
  "$pack" build --reader "$reader" --out big.book site 2>/dev/null || fail "big book"
  mount -t tmpfs -o size=64k tmpfs small
  row 1 "not written: cannot write the file: the disk is full" "$pack" extract big.book small/x
  [ -e small/x/BIG.BIN ] && fail "extract left part of BIG.BIN on a full disk"
  umount small
  rm site/big.bin
else
  echo "no tmpfs can be mounted here: the full disk is not tried"
fi
exit $failed
