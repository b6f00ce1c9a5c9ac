#!/usr/bin/env bash
# The Linux reader's peak memory (its own process; WebKit's page processes
# apart) with the generated 60 MB eBook, in protocol mode (pages served from
# memory) and in folder mode (pages extracted): it starts on a private Xvfb
# display, shows its home page, and its VmHWM is read once the window has been
# up for a few seconds. Printed against the image size, since the reader holds
# the whole image.
# usage: bench/reader_memory.sh READER MAKE_BENCH_BOOK
set -euo pipefail
reader=$(realpath "$1") make=$(realpath "$2")
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for mode in protocol folder; do
  flag=()
  [ "$mode" = protocol ] && flag=(--protocol-mode)
  "$make" "$work/book" --reader "$reader" "${flag[@]}"
  chmod +x "$work/book"
  image=$(stat -c %s "$work/book")
  HOME="$work" "$here/tests/e2e/with-display" bash -c '
    book=$1 out=$2
    "$book" & pid=$!
    for _ in $(seq 120); do
      xdotool search --onlyvisible --pid $pid >/dev/null 2>&1 && break
      sleep 0.5
    done
    sleep 5
    awk "/^VmHWM/ {print \$2}" /proc/$pid/status > "$out"
    kill $pid; wait $pid 2>/dev/null || true
  ' reader-memory "$work/book" "$work/peak"
  peak=$(cat "$work/peak")
  echo "reader peak, $mode mode, generated eBook: $((peak / 1024)) MiB = image $((image / 1048576)) MiB + $(((peak * 1024 - image) / 1048576)) MiB"
done
