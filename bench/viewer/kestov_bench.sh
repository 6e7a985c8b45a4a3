#!/usr/bin/env bash
# Times kestov on the display file kestor writes for 65,535 conferences:
# the first screen in a terminal, the web page, the ANSI file and the plain
# text, beside copies of the same file (a plain cp, and a safe copy that is
# flushed to the disk and renamed into place as kestov's exports are).
# Prints the best of several runs in milliseconds and the ratio to the copies.
#   bench/viewer/kestov_bench.sh [BUILD_DIR]
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
. "$repo/bench/bench_bbs.sh" "${1:-$repo/build/default}" kestor kestov
kestov="$build/bin/kestov"
runs=7

# Best wall time of $runs runs of a command, in milliseconds.
best_ms() {
  local best=""
  for _ in $(seq "$runs"); do
    local start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1 </dev/null
    local end=$EPOCHREALTIME
    best=$(awk -v a="$start" -v b="$end" -v m="$best" 'BEGIN { t = (b - a) * 1000; if (m == "" || t < m) m = t; printf "%.1f", m }')
  done
  echo "$best"
}
peak_kib() { /usr/bin/time -f "%M" -o "$work/time" "$@" >/dev/null 2>&1 </dev/null || true; tail -1 "$work/time"; }

bbs="$work/bbs"
"$work/make_bench_bbs" "$bbs" 65535 0
cd "$bbs"
env -u SOURCE_DATE_EPOCH TERM=dumb "$build/bin/kestor" </dev/null >/dev/null 2>&1
size=$(stat -c %s CNFN)

copy=$(best_ms cp CNFN copy)
safe=$(best_ms sh -c 'cp CNFN copy.new && sync copy.new && mv copy.new copy')
html=$(best_ms "$kestov" --html menu.html CNFN)
ansi=$(best_ms "$kestov" --ansi menu.ans CNFN)
text=$(best_ms sh -c "'$kestov' CNFN > menu.txt")
# In a pseudo-terminal: the first screen, then the q waiting for it ends the view.
first=$(best_ms sh -c "printf q | TERM=xterm-256color script -qec '$kestov CNFN' /dev/null")
pty=$(best_ms sh -c "printf q | TERM=xterm-256color script -qec true /dev/null")

echo "CNFN of 65,535 conferences: $size bytes; menu.html $(stat -c %s menu.html) bytes"
printf "%-34s %9s %9s %9s\n" step ms "/ cp" "/ safe"
row() { awk -v n="$1" -v t="$2" -v c="$copy" -v s="$safe" 'BEGIN { printf "%-34s %9.1f %9.1f %9.1f\n", n, t, t / c, t / s }'; }
row "cp (plain copy)" "$copy"
row "safe copy (cp, sync, mv)" "$safe"
row "kestov --html" "$html"
row "kestov --ansi" "$ansi"
row "kestov, plain text to a file" "$text"
row "kestov, first screen in a pty" "$first"
row "  the pty alone (script, true)" "$pty"
echo "peak memory: --html $(peak_kib "$kestov" --html menu.html CNFN) KiB," \
  "view $(peak_kib sh -c "printf ' q' | TERM=xterm-256color script -qec '$kestov CNFN' /dev/null") KiB (script included)"
