#!/usr/bin/env bash
# Times kestor (one menu, and four levels' menus in one run) and kestou on boards of 1,000, 10,000 and 65,535 conferences,
# each side by side with its floor (the file accesses the run cannot do
# without, built here from bench/floor.c) in the same run, in line mode and in
# a pseudo-terminal of 80 x 25 (bench/pty_run.c). Prints for each case the median time, the
# ratio to the floor, microseconds a conference, peak memory, and whether the
# output is the reference's. Each ratio is given twice: of the medians, and
# paired (the median of each repeat's own ratio, its two runs made one after
# the other), which a load that comes and goes over a run of the bench moves
# less.
#
#   bench/kesto_bench.sh [BUILD_DIR]           (default build/default)
#
# SIZES="1000 10000 65535"  REPEATS=5 (runs of each, the median counts)
# NAMES_IN_ORDER=1  the report's KESTO.DAT already in the order of its names
#             (a CNAMES kept alphabetical): the name order then moves nothing,
#             the network order makes the sort's moves of a shuffled board
# BENCH_DIR   where the boards are built; a memory file system by default, so
#             that the figures are the programs' and not the disk's
# REFERENCE   the commit whose programs' output is the reference (default
#             1ca9718, before the speed work), built once under BUILD_DIR;
#             or REFERENCE_BIN, a folder holding that kestor and kestou
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$repo/build/default}")"
sizes=${SIZES:-"1000 10000 65535"}
repeats=${REPEATS:-5}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTO_WERROR=ON >/dev/null
fi
cmake --build "$build" --target kestor kestou kesto_shared >/dev/null

reference=${REFERENCE:-1ca9718}
if [ -z "${REFERENCE_BIN:-}" ]; then
  ref_root="$build/bench-reference/$reference"
  REFERENCE_BIN="$ref_root/build/bin"
  if [ ! -x "$REFERENCE_BIN/kestou" ] || [ ! -x "$REFERENCE_BIN/kestor" ]; then
    echo "building the reference programs of $reference ..." >&2
    rm -rf "$ref_root" && mkdir -p "$ref_root/src"
    git -C "$repo" archive "$reference" | tar -x -C "$ref_root/src"
    cmake -S "$ref_root/src" -B "$ref_root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$ref_root/build" --target kestor kestou >/dev/null
  fi
fi

base=${BENCH_DIR:-$( [ -d /dev/shm ] && [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")}
work="$(mktemp -d -p "$base" kesto-bench.XXXXXX)"
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/floor" "$repo/bench/floor.c"
# Linked statically where the C library allows it, so that the terminal's own
# start (its dynamic loading) is not counted against the program in it.
cc -O2 -static -o "$work/pty_run" "$repo/bench/pty_run.c" -lutil 2>/dev/null ||
  cc -O2 -o "$work/pty_run" "$repo/bench/pty_run.c" -lutil
g++ -std=c++20 -O2 -I"$repo" "$repo/bench/report_tree.cpp" \
  "$build/shared/libkesto_shared.a" "$build/shared/libkesto_files.a" "$build/shared/libkesto_console.a" \
  -o "$work/report_tree"

# Runs a command in the current folder; appends "seconds peak-KiB" to the
# file named by $1. Line mode sets TERM for the call (TERM=dumb timed ...)
# rather than through env(1), whose exec the floor does not make.
timed() {
  local into=$1
  shift
  local start=$EPOCHREALTIME
  /usr/bin/time -f "%M" -o "$work/time" "$@" >"$work/out" 2>&1 </dev/null || true
  local end=$EPOCHREALTIME
  echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", b - a }') $(tail -1 "$work/time")" >>"$into"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# A log without the line naming the program, its version, the time and the
# folder, which differs from run to run.
without_header() { sed '1{/^kestou .* at .* in /d}'; }
column_of() { awk -v c="$2" '{ print $c }' "$1"; }

printf "%-8s %-22s %6s %-5s %10s %10s %7s %7s %9s %8s %-5s\n" program case confs mode "ms" "floor ms" ratio paired "us/conf" "peak MB" same
# The median of a / b over the repeats, from two lists of times (a, b, ... ).
paired() {
  awk -v a="$1" -v b="$2" 'BEGIN { n = split(a, x, ","); split(b, y, ","); for (i = 1; i <= n; i++) print x[i] / y[i] }' | median
}
# One result line; $same is "yes" when every run's output was the reference's.
report_line() {
  local program=$1 label=$2 n=$3 mode=$4 runs=$5 floors=$6 same=$7
  local t f kb times
  t=$(column_of "$runs" 1 | median)
  f=$(column_of "$floors" 1 | median)
  kb=$(column_of "$runs" 2 | sort -n | tail -1)
  times=$(column_of "$runs" 1 | paste -sd,)
  awk -v p="$program" -v l="$label" -v n="$n" -v m="$mode" -v t="$t" -v f="$f" -v kb="$kb" -v s="$same" \
    -v r="$(paired "$times" "$(column_of "$floors" 1 | paste -sd,)")" 'BEGIN {
    printf "%-8s %-22s %6d %-5s %10.1f %10.1f %7.2f %7.2f %9.2f %8.1f %-5s\n", p, l, n, m, t * 1000, f * 1000, t / f, r, t * 1e6 / n, kb / 1024, s }'
  echo "$n|$program $label|$mode|$t|$times" >>"$work/medians"
}
# Median (field 4) or times (field 5) of case $2 in mode $3 at $1 conferences.
median_of() { awk -F'|' -v n="$1" -v c="$2" -v m="$3" -v f="${4:-4}" '$1 == n && $2 == c && $3 == m { print $f }' "$work/medians"; }
# Case $3 in mode $4 against case $5 in mode $6, at $2 conferences.
ratio_line() {
  local l=$1 n=$2
  awk -v l="$l" -v n="$n" -v a="$(median_of "$n" "$3" "$4")" -v b="$(median_of "$n" "$5" "$6")" \
    -v r="$(paired "$(median_of "$n" "$3" "$4" 5)" "$(median_of "$n" "$5" "$6" 5)")" \
    'BEGIN { printf "%-52s %6d %7.2f %7.2f\n", l, n, a / b, r }'
}

export SOURCE_DATE_EPOCH=1709820300
for n in $sizes; do
  for sort in 0 1 2; do
    label=$([ $sort = 0 ] && echo "file order" || ([ $sort = 1 ] && echo "by name" || echo "by network"))
    tree="$work/report-$n-$sort"
    "$work/report_tree" "$tree" "$n" "$sort" ${NAMES_IN_ORDER:+ordered}
    cd "$tree"
    env TERM=dumb "$REFERENCE_BIN/kestor" </dev/null >/dev/null 2>&1 || true
    mv CNFN reference.CNFN
    size=$(stat -c %s reference.CNFN)
    rm -f "$work"/r.* && same_line=yes same_pty=yes
    for _ in $(seq "$repeats"); do
      timed "$work/r.floor" "$work/floor" report KESTO.DAT CNFN "$size"
      TERM=dumb timed "$work/r.line" "$build/bin/kestor"
      cmp -s CNFN reference.CNFN || same_line=no
      timed "$work/r.pty" "$work/pty_run" "$build/bin/kestor"
      cmp -s CNFN reference.CNFN || same_pty=no
    done
    report_line kestor "$label" "$n" line "$work/r.line" "$work/r.floor" $same_line
    report_line kestor "$label" "$n" pty "$work/r.pty" "$work/r.floor" $same_pty
    # Four levels' menus from one run, against the four files that single
    # runs of the same build write; its ratio to one run is printed below.
    levels="10 20 50 100"
    for level in $levels; do
      env TERM=dumb "$build/bin/kestor" "$level" </dev/null >/dev/null 2>&1 || true
      mv "CNFN$level" "alone.CNFN$level"
    done
    same_levels=yes
    for _ in $(seq "$repeats"); do
      TERM=dumb timed "$work/r.levels" "$build/bin/kestor" --levels "${levels// /,}"
      for level in $levels; do cmp -s "CNFN$level" "alone.CNFN$level" || same_levels=no; done
    done
    report_line kestor "$label, four levels" "$n" line "$work/r.levels" "$work/r.floor" $same_levels
    cd "$work" && rm -rf "$tree"
  done

  # Both trees stay while they are measured, and each repeat runs every case in
  # turn, so that the two letter cases and the two modes meet the same load.
  for hosted in exact lower; do perl "$repo/bench/update_tree.pl" "$work/update-$n-$hosted" "$n" "$hosted"; done
  for run in first next; do
    cases=$([ $run = first ] && echo exact || echo "exact lower")
    declare -A same=()
    rm -f "$work"/u.*
    for hosted in $cases; do
      cd "$work/update-$n-$hosted"
      export KESTO_DRIVE_C="$PWD/c"
      rm -f KESTO.DAT
      env TERM=dumb "$REFERENCE_BIN/kestou" </dev/null >reference.log 2>&1 || true
      if [ $run = next ]; then env TERM=dumb "$REFERENCE_BIN/kestou" </dev/null >reference.log 2>&1 || true; fi
      cp KESTO.DAT reference.DAT
      same[$hosted.line]=yes same[$hosted.pty]=yes
    done
    for _ in $(seq "$repeats"); do
      for hosted in $cases; do
        tree="$work/update-$n-$hosted"
        cd "$tree"
        export KESTO_DRIVE_C="$tree/c"
        cnames=$([ $hosted = exact ] && echo "$tree/c/PCB/MAIN/CNAMES" || echo "$tree/c/pcb/main/cnames")
        for mode in line pty; do
          [ $run = first ] && rm -f KESTO.DAT
          timed "$work/u.floor.$hosted.$mode" "$work/floor" update "$cnames" "$tree/c" FLOOR.DAT $hosted
          [ $run = first ] && rm -f KESTO.DAT
          if [ $mode = line ]; then
            TERM=dumb timed "$work/u.$hosted.$mode" "$build/bin/kestou"
            cmp -s <(without_header <"$work/out") <(without_header <reference.log) || same[$hosted.line]=no
          else
            timed "$work/u.$hosted.$mode" "$work/pty_run" "$build/bin/kestou"
          fi
          cmp -s KESTO.DAT reference.DAT || same[$hosted.$mode]=no
        done
      done
    done
    for hosted in $cases; do
      label="$([ $run = first ] && echo "first run" || echo "next run"), $hosted case"
      for mode in line pty; do
        report_line kestou "$label" "$n" $mode "$work/u.$hosted.$mode" "$work/u.floor.$hosted.$mode" "${same[$hosted.$mode]}"
      done
    done
    unset same
  done
  cd "$work" && rm -rf "$work"/update-$n-*
done

echo
printf "%-52s %6s %7s %7s\n" "ratio" confs ratio paired
for n in $sizes; do
  for c in "kestor file order" "kestor by name" "kestor by network" "kestou first run, exact case" "kestou next run, exact case" "kestou next run, lower case"; do
    ratio_line "$c: pty / line mode" "$n" "$c" pty "$c" line
  done
  for c in "file order" "by name" "by network"; do
    ratio_line "kestor $c: four levels / one run, line mode" "$n" "kestor $c, four levels" line "kestor $c" line
  done
  for mode in line pty; do
    ratio_line "kestou next run, lower / exact case, $mode" "$n" "kestou next run, lower case" $mode \
      "kestou next run, exact case" $mode
  done
done
