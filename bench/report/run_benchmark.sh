#!/usr/bin/env bash
# Times kestor on 1,000, 10,000 and 65,535 conferences in each sort order, in
# line mode and in a terminal, beside a baseline that only copies the same
# input and output bytes. Prints seconds per conference, the ratio to the
# baseline and the peak memory.
#   bench/report/run_benchmark.sh [BUILD_DIR]
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
. "$repo/bench/bench_bbs.sh" "${1:-$repo/build/default}" kestor
kestor="$build/bin/kestor"

# Elapsed seconds and peak resident kilobytes of one command.
measure() {
  local start=$EPOCHREALTIME
  /usr/bin/time -f "%M" -o "$work/time" "$@" >/dev/null 2>&1 </dev/null || true
  local end=$EPOCHREALTIME
  echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }') $(tail -1 "$work/time")"
}

printf "%-7s %-5s %-8s %10s %12s %8s %9s\n" conferences sort mode seconds "us/conf" ratio "peak KiB"
for count in 1000 10000 65535; do
  for sort in 0 1 2; do
    bbs="$work/bbs-$count-$sort"
    "$work/make_bench_bbs" "$bbs" "$count" "$sort"
    cd "$bbs"
    read -r line_s line_kb < <(measure env -u SOURCE_DATE_EPOCH TERM=dumb "$kestor")
    read -r base_s base_kb < <(measure sh -c 'cat KESTO.CFG KESTO.NET KESTO.DAT >/dev/null && cat CNFN >CNFN.copy')
    read -r term_s term_kb < <(measure script -qec "TERM=xterm-256color $kestor" /dev/null)
    for mode in line terminal; do
      if [ "$mode" = line ]; then s=$line_s kb=$line_kb; else s=$term_s kb=$term_kb; fi
      awk -v n="$count" -v so="$sort" -v m="$mode" -v s="$s" -v b="$base_s" -v kb="$kb" 'BEGIN {
        ratio = (b > 0) ? sprintf("%8.1f", s / b) : "   (b=0)"
        printf "%-11d %-4d %-8s %10.4f %12.2f %s %9d\n", n, so, m, s, s * 1e6 / n, ratio, kb }'
    done
    printf "%-11d %-4d %-8s %10.4f %12.2f %8s %9d\n" "$count" "$sort" baseline "$base_s" \
      "$(awk -v s="$base_s" -v n="$count" 'BEGIN { print s * 1e6 / n }')" 1.0 "$base_kb"
    cd "$repo"
  done
done
