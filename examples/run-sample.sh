#!/usr/bin/env bash
# The suite's main job on the sample BBS of examples/bbs: builds kestou and
# kestor when needed, copies the sample to a fresh folder, runs "kestou /R"
# there (KESTO.DAT brought into line with the sample's CNAMES, then the
# report) and says where the display file is.
#   examples/run-sample.sh [BUILD_DIR]
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$repo/build/default}")"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTO_WERROR=ON >/dev/null
fi
cmake --build "$build" --target kestou kestor >/dev/null

bbs="$build/sample-bbs"
rm -rf "$bbs"
cp -r "$repo/examples/bbs" "$bbs"
cd "$bbs"
# The sample's settings name C:\PCB\...: drive C: is the sample's folder C.
KESTO_DRIVE_C="$bbs/C" "$build/bin/kestou" /R </dev/null
echo
echo "The display file is $bbs/C/PCB/GEN/CNFN"
