#!/usr/bin/env bash
# The suite's main job on the sample BBS of examples/bbs: builds the programs
# when needed, copies the sample to a fresh folder, gives its conferences the
# descriptions of examples/descriptions.txt (kestodm /A), runs "kestou /R"
# there (KESTO.DAT brought into line with the sample's CNAMES, then the
# report) and says how to look at the menu it wrote and work on it. The
# programs of a Windows build (build/windows) run under Wine.
#   examples/run-sample.sh [BUILD_DIR]
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$repo/build/default}")"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTO_WERROR=ON >/dev/null
fi
# All seven: the newcomer goes on from here to kesto and kestoe.
cmake --build "$build" --target kesto kestoc kestoe kestou kestor kestodm kestov >/dev/null
bin="$build/bin"
if [ -f "$bin/kestou.exe" ]; then
  run() { "$repo/cmake/wine_run.sh" "$bin/$1.exe" "${@:2}"; }
  shown() { echo "wine $bin/$1.exe"; }
else
  run() { "$bin/$1" "${@:2}"; }
  shown() { echo "$bin/$1"; }
fi

bbs="$build/sample-bbs"
rm -rf "$bbs"
cp -r "$repo/examples/bbs" "$bbs"
cp "$repo/examples/descriptions.txt" "$bbs/"
cd "$bbs"
# The sample's settings name C:\PCB\...: drive C: is the sample's folder C.
export KESTO_DRIVE_C="$bbs/C"
if [ -f "$bin/kestou.exe" ]; then
  # Wine's drive Z: is the host's root folder.
  KESTO_DRIVE_C="Z:${bbs//\//\\}\\C"
fi

# A first update makes KESTO.DAT, with "?" for every description.
run kestou </dev/null >/dev/null
# Names from column 1 (at most 20), descriptions from column 22 (at most 60).
printf 'descriptions.txt\n1\n20\n22\n60\n' | run kestodm /A >/dev/null
# The nightly job: update, then the report.
run kestou /R </dev/null

menu="$bbs/C/PCB/GEN/CNFN"
echo
echo "The menu callers see is $menu."
echo "To look at it as they do: $(shown kestov) $menu"
echo "To work on the sample with the suite's menu (or its appearance editor, kestoe):"
echo "  cd $bbs && KESTO_DRIVE_C='$KESTO_DRIVE_C' $(shown kesto)"
