#!/usr/bin/env bash
# The Linux reader's memory (its own process; WebKit's page processes apart)
# with generated eBooks: the 60 MB one in protocol mode (pages served from
# memory) and in folder mode (pages extracted), and a 600 MB one in protocol
# mode. It starts on a private Xvfb display and shows its home page; its
# private memory (RssAnon: what it holds of its own, the mapped book apart) is
# sampled every 20 ms until the window has been up for a few seconds. Goal: at
# most 64 MiB plus the book's largest entry, at any book size. VmHWM (which
# counts the book's mapped pages too) is printed beside it.
# usage: bench/reader_memory.sh READER MAKE_BENCH_BOOK EBOOK_PACK
set -euo pipefail
reader=$(realpath "$1") make=$(realpath "$2") pack=$(realpath "$3")
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d /dev/shm/kelvra-reader-memory.XXXXXX)
trap 'rm -rf "$work"' EXIT
for run in protocol:60 folder:60 protocol:600; do
  mode=${run%:*} mb=${run#*:}
  flag=()
  [ "$mode" = protocol ] && flag=(--protocol-mode)
  "$make" "$work/book" $((mb * 5000 / 60)) "$mb" --reader "$reader" "${flag[@]}"
  chmod +x "$work/book"
  largest=$("$pack" list "$work/book" | awk 'NR > 1 { if ($1 + 0 > max) max = $1 + 0 } END { print max + 0 }')
  HOME="$work" "$here/tests/e2e/with-display" bash -c '
    book=$1 out=$2
    "$book" & pid=$!
    anon=0 shown=0
    for _ in $(seq 1500); do
      now=$(awk "/^RssAnon/ {print \$2}" /proc/$pid/status 2>/dev/null || true)
      [ -n "$now" ] && [ "$now" -gt "$anon" ] && anon=$now
      if [ "$shown" = 0 ]; then
        xdotool search --onlyvisible --pid $pid >/dev/null 2>&1 && shown=$SECONDS
      elif [ $((SECONDS - shown)) -ge 5 ]; then
        break
      fi
      sleep 0.02
    done
    echo "$anon $(awk "/^VmHWM/ {print \$2}" /proc/$pid/status)" > "$out"
    kill $pid; wait $pid 2>/dev/null || true
  ' reader-memory "$work/book" "$work/peak"
  read -r anon peak <"$work/peak"
  goal=$((64 * 1024 + largest / 1024))
  verdict=met
  [ "$anon" -gt "$goal" ] && verdict="NOT MET"
  printf '%-44s %7.1f MiB   %-34s %7.1f MiB   goal: within  %s\n' \
    "reader private memory, $mode mode, $mb MB book" "$(awk -v k="$anon" 'BEGIN {print k / 1024}')" \
    "64 MiB + largest entry" "$(awk -v k="$goal" 'BEGIN {print k / 1024}')" "$verdict"
  echo "    (book $(($(stat -c %s "$work/book") / 1048576)) MiB, largest entry $((largest / 1024)) KiB; peak of all the reader's pages, the book's mapped ones included: $((peak / 1024)) MiB)"
  rm -f "$work/book"
done
