#!/usr/bin/env bash
# ebook-pack's private memory (anonymous pages: what the tool holds of its
# own, the mapped book apart) while it lists, prints one entry, checks,
# searches and extracts a generated book of MB megabytes (default 600). Goal:
# at most 64 MiB plus the largest entry. The peak of RssAnon is sampled every
# 20 ms.
# usage: bench/tool_memory.sh EBOOK_PACK MAKE_BENCH_BOOK [MB]
set -euo pipefail
pack=$(realpath "$1") make=$(realpath "$2") mb=${3:-600}
work=$(mktemp -d /dev/shm/kelvra-tool-memory.XXXXXX)
trap 'rm -rf "$work"' EXIT
"$make" "$work/book" $((mb * 5000 / 60)) "$mb"
largest=$("$pack" list "$work/book" | awk 'NR > 1 { if ($1 + 0 > max) max = $1 + 0 } END { print max + 0 }')
# Runs the tool and prints its peak RssAnon in KiB.
peak_anon() {
  "$pack" "$@" >/dev/null 2>&1 &
  local pid=$! peak=0 now
  while kill -0 "$pid" 2>/dev/null; do
    now=$(awk '/^RssAnon/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$now" ] && [ "$now" -gt "$peak" ] && peak=$now
    sleep 0.02
  done
  wait "$pid" || true
  echo "$peak"
}
goal=$((64 * 1024 + largest / 1024))
echo "ebook-pack private memory, generated book of $(($(stat -c %s "$work/book") / 1048576)) MiB, largest entry $((largest / 1024)) KiB (goal: at most $((goal / 1024)) MiB):"
for command in list cat check search extract; do
  case $command in
    list | check) args=("$command" "$work/book") ;;
    cat) args=(cat "$work/book" CH000/PAGE00001.HTM) ;;
    search) args=(search "$work/book" zq7) ;;
    extract) rm -rf "$work/out"; args=(extract "$work/book" "$work/out") ;;
  esac
  peak=$(peak_anon "${args[@]}")
  verdict=met
  [ "$peak" -gt "$goal" ] && verdict="NOT MET"
  printf '  %-8s %8.1f MiB   goal <= %d MiB  %s\n' "$command" "$(awk -v k="$peak" 'BEGIN {print k / 1024}')" $((goal / 1024)) "$verdict"
done
