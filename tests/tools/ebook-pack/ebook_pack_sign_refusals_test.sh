#!/usr/bin/env bash
# ebook-pack sign refuses what would make a bad signature or none, each with
# a message naming the cause and a non-zero exit, and leaves the book as it
# was: certificates expired or not yet valid (with their dates, unless
# --allow-expired), books that are not whole, a certificate that cannot be
# read, a disk without room for the signed copy.
# usage: ebook_pack_sign_refusals_test.sh EBOOK_PACK WINDOWS_READER WORK_DIR
set -uo pipefail
pack=$(realpath "$1") reader=$(realpath "$2") work="$3"
rm -rf "$work" && mkdir -p "$work/site" "$work/ca" || exit 1
cd "$work" || exit 1
failed=0
fail() { echo "FAIL: $*"; failed=1; }
trap 'umount "$work/small" 2>/dev/null' EXIT

printf '<html><body>home</body></html>' > site/INDEX.HTM
"$pack" build --reader "$reader" --out book.exe --title "Pond" site 2>build.err ||
  { cat build.err; exit 1; }

# Certificates with chosen dates, self-signed through openssl ca.
touch ca/index.txt && echo 01 > ca/serial
printf '[ca]\ndefault_ca=d\n[d]\ndatabase=ca/index.txt\nserial=ca/serial\nnew_certs_dir=ca\npolicy=p\ndefault_md=sha256\n[p]\ncommonName=supplied\n' > ca.cnf
certificate() { # NAME START END
  openssl req -new -newkey rsa:2048 -nodes -keyout "$1.key" -out "$1.csr" -subj "/CN=$1" \
    2>/dev/null &&
    openssl ca -batch -config ca.cnf -selfsign -keyfile "$1.key" -in "$1.csr" -out "$1.pem" \
      -startdate "$2" -enddate "$3" >/dev/null 2>&1 &&
    openssl pkcs12 -export -in "$1.pem" -inkey "$1.key" -out "$1.pfx" -passout pass: ||
    { echo "cannot make the certificate $1"; exit 1; }
}
certificate expired 20200101000000Z 20210101000000Z
certificate future 20990101000000Z 20991231000000Z
certificate valid 20200101000000Z 20990101000000Z

cp book.exe unsigned.exe
head -c 300 book.exe > empty.exe # the reader's start only: no entries
size=$(stat -c %s book.exe)
head -c $((size - 8)) book.exe > cut.exe # the last entry cut short
printf 'not a certificate' > junk.pfx

# expect BOOK TEXT ARGS...: sign fails with exit 1 and TEXT, BOOK unchanged, nothing left.
expect() {
  local book="$1" text="$2"
  shift 2
  cp "$book" before.bin
  "$pack" sign "$book" "$@" 2>err.txt && fail "signed $book $*"
  grep -qF -- "$text" err.txt || fail "$book $*: $(cat err.txt)"
  cmp -s "$book" before.bin || fail "a refused signing changed $book"
  ls "$book".*partial >/dev/null 2>&1 && fail "$book $*: left $(ls "$book".*partial)"
}
expect book.exe "the certificate expired.pfx expired on Jan  1 00:00:00 2021 GMT (it was valid from Jan  1 00:00:00 2020 GMT)" --cert expired.pfx
grep -qF -- "--allow-expired" err.txt || fail "no way out named: $(cat err.txt)"
expect book.exe "the certificate future.pfx is valid only from Jan  1 00:00:00 2099 GMT to Dec 31 00:00:00 2099 GMT" --cert future.pfx
expect empty.exe "the book is not an eBook: it holds no entries" --cert valid.pfx
expect cut.exe "the book is damaged: its entry INDEX.HTM does not inflate" --cert valid.pfx
expect book.exe "is the book itself" --cert book.exe
expect book.exe "junk.pfx cannot be opened" --cert junk.pfx
if [ "$(id -u)" -ne 0 ]; then
  cp valid.pfx unreadable.pfx && chmod 000 unreadable.pfx
  expect book.exe "unreadable.pfx cannot be read: Permission denied" --cert unreadable.pfx
fi

# Without the signing tool: what to install.
PATH=/nonexistent "$pack" sign book.exe --cert valid.pfx 2>err.txt && fail "signed without osslsigncode"
grep -qF "osslsigncode is not installed; sign needs it (apt install osslsigncode)" err.txt ||
  fail "no osslsigncode: $(cat err.txt)"
cmp -s book.exe unsigned.exe || fail "a signing without its tool changed the book"

# --allow-expired signs with it all the same.
"$pack" sign book.exe --cert expired.pfx --allow-expired 2>err.txt ||
  fail "--allow-expired: $(cat err.txt)"
cmp -s book.exe unsigned.exe && fail "--allow-expired signed nothing"
"$pack" list book.exe >/dev/null || fail "the signed book does not list"

# A full disk, where one can be mounted: said as such, the book kept.
mkdir -p small
if mount -t tmpfs -o size=$((size + 40960)) tmpfs small 2>/dev/null; then
  cp unsigned.exe small/book.exe
  expect small/book.exe "the disk is full: the signed copy needs about" --cert valid.pfx
  umount small
else
  echo "no tmpfs can be mounted here: the full disk is not tried"
fi
exit $failed
