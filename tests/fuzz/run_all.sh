#!/usr/bin/env bash
# Runs every fuzz target of the fuzz preset for SECONDS (default 20) from its
# seed corpus, and prints the executions of each. Fails on any crash,
# sanitizer report, broken invariant, leak or timeout.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-20}
root=$(pwd)
bin=$root/build/fuzz/tests
# Absolute paths: the targets change their current directory.
work=$root/build/fuzz/corpus
# Scratch folders on a memory file system where there is one: the runs
# flush their files, which a disk makes slow.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
status=0
for target in "$bin"/*_fuzz; do
  name=$(basename "$target")
  # New inputs go to a scratch copy; the seeds in the repository stay as they are.
  rm -rf "$work/$name" && mkdir -p "$work/$name"
  cp tests/fuzz/corpus/"$name"/* "$work/$name"/
  log="$root/build/fuzz/$name.log"
  if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$root/build/fuzz/$name-" "$work/$name" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$name: $runs executions in ${seconds} s, no failure"
  else
    echo "$name: FAILED, see $log"; tail -40 "$log"; status=1
  fi
done
exit $status
