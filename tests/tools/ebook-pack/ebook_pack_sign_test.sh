#!/usr/bin/env bash
# A book with the author's icon and version information, signed: Windows'
# tools read both, the signature verifies, and ebook-pack sees the same
# entries as before signing. Bad certificates leave the book as it was.
# usage: ebook_pack_sign_test.sh EBOOK_PACK WINDOWS_READER WORK_DIR
set -uo pipefail
pack=$(realpath "$1") reader=$(realpath "$2") work="$3"
rm -rf "$work" && mkdir -p "$work/site/PICS" || exit 1
cd "$work" || exit 1
# Names in capitals, as extract writes them.
printf '<html><body><img src="PICS/DOT.BMP">home</body></html>' > site/INDEX.HTM
printf 'BM a picture' > site/PICS/DOT.BMP
convert -size 32x32 xc:teal icon32.png && convert icon32.png -resize 16x16 icon16.png &&
  convert icon16.png icon32.png book.ico || exit 1

failed=0
fail() { echo "FAIL: $*"; failed=1; }

"$pack" build --reader "$reader" --out book.exe --title "Pond Life" --icon book.ico \
  --version 2.3.4.5 --copyright "(c) 2026 Ada Writer" site 2>build.err || { cat build.err; exit 1; }
wrestool -l book.exe > resources.txt || fail "wrestool cannot read the book's resources"
for type in "--type=3 " "--type=14 " "--type=16 " "--type=24 "; do
  grep -qF -- "$type" resources.txt || fail "no resource $type in: $(cat resources.txt)"
done
wrestool -x --type=14 book.exe > group.bin && [ "$(od -An -tu2 -j4 -N2 group.bin | tr -d ' ')" = 2 ] ||
  fail "the group icon does not list the icon file's two pictures"
wrestool -x --raw --type=16 book.exe | iconv -f UTF-16LE -t UTF-8 2>/dev/null | tr -d '\0' > version.txt
for text in "Pond Life" "(c) 2026 Ada Writer" "2.3.4.5"; do
  grep -qF "$text" version.txt || fail "version information without \"$text\""
done

# A throw-away certificate, its key protected by a password.
openssl req -x509 -newkey rsa:2048 -keyout key.pem -out cert.pem -days 2 -nodes \
  -subj "/CN=Ada Writer" 2>/dev/null || exit 1
echo 'pond secret' > password
openssl pkcs12 -export -out author.pfx -inkey key.pem -in cert.pem -passout file:password || exit 1

"$pack" list book.exe > before.txt || fail "list before signing"
cp book.exe unsigned.exe
echo 'not it' > wrong
"$pack" sign book.exe --cert author.pfx --password-file wrong 2>err.txt && fail "signed with a wrong password"
grep -qF "author.pfx cannot be opened: wrong password in wrong" err.txt || fail "wrong password: $(cat err.txt)"
cmp -s book.exe unsigned.exe || fail "a failed signing changed the book"
[ ! -e book.exe.partial ] || fail "a failed signing left book.exe.partial"
"$pack" sign book.exe --cert missing.pfx 2>err.txt && fail "signed with no certificate"
grep -qF "missing.pfx is not a readable file" err.txt || fail "missing certificate: $(cat err.txt)"
"$pack" sign site/INDEX.HTM --cert author.pfx --password-file password 2>err.txt &&
  fail "signed a page"
grep -qF "site/INDEX.HTM is not a Windows program" err.txt || fail "not a program: $(cat err.txt)"
# Nothing listens on the discard port: the time stamp fails at once.
"$pack" sign book.exe --cert author.pfx --password-file password \
  --timestamp http://127.0.0.1:9/ 2>err.txt && fail "signed without its time stamp"
grep -qF "the time-stamp server http://127.0.0.1:9/ gave no time stamp" err.txt ||
  fail "time stamp: $(cat err.txt)"
cmp -s book.exe unsigned.exe || fail "a failed time stamp changed the book"

"$pack" sign book.exe --cert author.pfx --password-file password || fail "sign"
osslsigncode verify -CAfile cert.pem -in book.exe > verify.txt 2>&1 ||
  fail "osslsigncode verify: $(cat verify.txt)"
[ "$(stat -c %s book.exe)" -gt "$(stat -c %s unsigned.exe)" ] || fail "no signature added"
"$pack" list book.exe > after.txt || fail "list after signing"
cmp -s before.txt after.txt || fail "signing changed the entries: $(diff before.txt after.txt)"
"$pack" check book.exe > check.txt 2>&1 || fail "check of the signed book: $(cat check.txt)"
"$pack" extract book.exe pages 2>extract.txt || fail "extract: $(cat extract.txt)"
diff -r site pages >/dev/null || fail "the signed book's pages differ from the site"
# The entries and everything before them stay, apart from the header's
# checksum and certificate table fields.
size=$(stat -c %s unsigned.exe)
cmp -s <(head -c "$size" book.exe | tail -c +1025) <(tail -c +1025 unsigned.exe) ||
  fail "signing changed bytes behind the headers"

# Signing again replaces the signature instead of adding one.
"$pack" sign book.exe --cert author.pfx --password-file password 2>/dev/null || fail "sign again"
osslsigncode verify -CAfile cert.pem -in book.exe 2>&1 | grep "Number of verified signatures: 1" >/dev/null ||
  fail "signing twice does not leave one signature"
exit $failed
