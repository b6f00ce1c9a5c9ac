#!/usr/bin/env bash
# The bash completion made from the command table, run as bash runs it:
# file names after every option that takes a file, entry names after
# "cat BOOK", the targets after --target, nothing after a word value.
# usage: ebook_pack_completion_test.sh EBOOK_PACK COMPLETION READER WORK_DIR
set -uo pipefail
pack=$(realpath "$1") completion=$(realpath "$2") reader=$(realpath "$3") work="$4"
rm -rf "$work" && mkdir -p "$work/site" && cd "$work" || exit 1
failed=0
fail() { echo "FAIL: $*"; failed=1; }
printf '<p>home' > site/index.htm && printf '<p>guide' > site/guide.htm
"$pack" build --reader "$reader" --out book.kelvra site 2>/dev/null || exit 1
touch icon.ico author.pfx pass.txt

# offers "WORDS..." EXPECTED: the completion of the last word holds EXPECTED.
offers() {
  local expected="${!#}" words=("${@:1:$#-1}")
  local got
  got=$(bash -c '
    source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(( $# - 1 ))
    _ebook_pack; printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" "$pack" "${words[@]}")
  grep -qxF -- "$expected" <<<"$got" || fail "${words[*]}: offers $(echo $got), not $expected"
}
offers build --icon ic icon.ico
offers sign book.kelvra --cert au author.pfx
offers sign book.kelvra --password-file pa pass.txt
offers build --settings si site
offers cat book.kelvra GU GUIDE.HTM
offers cat book.kelvra "" INDEX.HTM
offers build --target win windows64
offers sign book.kelvra --all --allow-expired
exit $failed
