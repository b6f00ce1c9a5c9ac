#!/usr/bin/env bash
# The installed layout: cmake --install into a private root, then ebook-pack
# run from there and from a folder outside the tree finds its readers by
# --target, says where it looked when one is missing, makes projects that
# build after being moved, and has sound manual pages and completion.
# usage: ebook_pack_install_test.sh BUILD_DIR WORK_DIR
set -uo pipefail
build="$1" work="$2"
rm -rf "$work" && mkdir -p "$work/elsewhere"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

root="$work/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }
usr="$root/usr"
for file in bin/ebook-pack bin/kelvra-reader lib/kelvra/readers/linux/kelvra-reader \
  share/man/man1/ebook-pack.1 share/man/man1/kelvra-reader.1 share/man/man5/ebook-settings.5 \
  share/bash-completion/completions/ebook-pack share/doc/kelvra/ebook-settings.md \
  share/kelvra/sample-book/settings.ini share/kelvra/sample-book/pages/INDEX.HTM; do
  [ -f "$usr/$file" ] || fail "not installed: $file"
done
[ "$(readlink "$usr/lib/kelvra/readers/linux/kelvra-reader")" = ../../../../bin/kelvra-reader ] ||
  fail "the carried Linux reader is not the one in bin/"

cd "$work/elsewhere" || exit 1
pack="$usr/bin/ebook-pack"

# --help lists each target with the reader found, or says none was.
"$pack" --help >help.out || fail "--help"
grep -A1 '^  linux ' help.out | grep -qx " *$usr/lib/kelvra/readers/linux/kelvra-reader" ||
  fail "--help does not list the installed Linux reader: $(cat help.out)"
grep -A1 '^  windows ' help.out | grep -qx ' *(not found)' ||
  fail "--help lists a Windows reader that is not installed: $(cat help.out)"

# A target without its reader: exit 1, naming each place looked at.
mkdir -p pages && echo '<title>T</title>' >pages/INDEX.HTM
"$pack" build --target windows --out w.exe pages 2>missing.err
[ $? -eq 1 ] || fail "build --target windows without that reader does not exit 1"
grep -q "no reader program for --target windows" missing.err &&
  grep -q "^  $usr/lib/kelvra/readers/win32/kelvra-reader.exe$" missing.err ||
  fail "the message does not say where it looked: $(cat missing.err)"
[ -e w.exe ] && fail "a book was written without a reader"
# The default target is the 32-bit Windows reader.
"$pack" build --out w.exe pages 2>default.err
grep -q -- "--target windows;" default.err || fail "default target: $(cat default.err)"
"$pack" build --target win32 --out w.exe pages 2>unknown.err
[ $? -eq 2 ] && grep -q 'targets: windows, windows64, linux' unknown.err ||
  fail "unknown target: $(cat unknown.err)"
# --reader overrides --target.
"$pack" build --target windows --reader "$usr/bin/kelvra-reader" --out r.book pages 2>r.err ||
  fail "--reader with --target: $(cat r.err)"

# new, with ebook-pack on PATH: build.sh names nothing outside the project,
# and builds after the project is moved.
PATH="$usr/bin:$PATH" "$pack" new project --target linux --title "Moved" >new.out ||
  fail "new"
grep -q "$work" project/build.sh && fail "build.sh holds an absolute path: $(cat project/build.sh)"
grep -q -- "--target linux" project/build.sh || fail "build.sh has no --target: $(cat project/build.sh)"
mv project moved
PATH="$usr/bin:$PATH" sh moved/build.sh 2>build.err || fail "build.sh of a moved project: $(cat build.err)"
"$pack" check moved/book >/dev/null 2>&1 || fail "the moved project's book does not check clean"
[ -e project ] && fail "build.sh wrote into the old place"
# Off PATH, build.sh names this ebook-pack; EBOOK_PACK overrides it.
"$pack" new plain --target linux >/dev/null || fail "new off PATH"
grep -q "^EBOOK_PACK=\${EBOOK_PACK:-'$pack'}$" plain/build.sh || fail "off PATH: $(cat plain/build.sh)"
EBOOK_PACK=/bin/false sh plain/build.sh && fail "build.sh ignores EBOOK_PACK"
sh plain/build.sh 2>/dev/null && [ -f plain/book ] || fail "build.sh off PATH"

# The manual pages: no warnings from groff, and man shows them.
for page in man1/ebook-pack.1 man1/kelvra-reader.1 man5/ebook-settings.5; do
  warnings=$(groff -man -ww -z -Tutf8 "$usr/share/man/$page" 2>&1)
  [ -z "$warnings" ] || fail "groff warns on $page: $warnings"
done
MANWIDTH=80 man -l "$usr/share/man/man1/ebook-pack.1" 2>/dev/null | grep -- '--splash-seconds N' >/dev/null ||
  fail "man does not show ebook-pack(1)'s options"
MANWIDTH=80 man -l "$usr/share/man/man5/ebook-settings.5" 2>/dev/null | grep 'DATA, POSITION BY POSITION' >/dev/null ||
  fail "man does not show ebook-settings(5)"

# Completion: what a Tab offers after each line.
completes() { # expected, then the words typed (the last one being completed)
  local expected="$1"
  shift
  local got
  got=$(bash -c 'source "$0"; COMP_WORDS=("${@}"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1));
                 _ebook_pack; echo "${COMPREPLY[*]}"' \
    "$usr/share/bash-completion/completions/ebook-pack" "$@")
  [ "$got" = "$expected" ] || fail "completion of '$*': '$got', not '$expected'"
}
completes "build" ebook-pack bu
completes "check cat" ebook-pack c
completes "--title --target" ebook-pack new --t
completes "--splash --splash-seconds" ebook-pack build --out x --spl
completes "windows windows64" ebook-pack build --target w
completes "" ebook-pack build --title ""
completes "--force" ebook-pack extract --
completes "pages" ebook-pack build pag

[ "$failed" -eq 0 ] && echo "installed: readers by target, new, manual pages and completion behave"
exit "$failed"
