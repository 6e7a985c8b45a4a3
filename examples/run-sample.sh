#!/usr/bin/env bash
# The suite's main job on the sample BBS of examples/bbs: builds the programs
# when needed, copies the sample to a fresh folder, gives its conferences the
# descriptions of examples/descriptions.txt, runs "kestou /R" there (KESTO.DAT
# brought into line with the sample's CNAMES, then the report) and says how to
# look at the menu it wrote.
#   examples/run-sample.sh [BUILD_DIR]
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$repo/build/default}")"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTO_WERROR=ON >/dev/null
fi
targets=(kestou kestor)
[ -f "$repo/merge/CMakeLists.txt" ] && targets+=(kestodm)
[ -f "$repo/viewer/CMakeLists.txt" ] && targets+=(kestov)
cmake --build "$build" --target "${targets[@]}" >/dev/null
bin="$build/bin"

bbs="$build/sample-bbs"
rm -rf "$bbs"
cp -r "$repo/examples/bbs" "$bbs"
cp "$repo/examples/descriptions.txt" "$bbs/"
cd "$bbs"
# The sample's settings name C:\PCB\...: drive C: is the sample's folder C.
export KESTO_DRIVE_C="$bbs/C"

# Until kestodm is built: each record's description (77 bytes from byte 13 of
# its 126) from the line of descriptions.txt that names its conference.
fill_descriptions() {
  local count r name description
  count=$(($(stat -c %s KESTO.DAT) / 126))
  for ((r = 0; r < count; r++)); do
    name=$(dd if=KESTO.DAT bs=1 skip=$((r * 126)) count=13 status=none)
    description=$(awk -v name="$name" '
      { sub(/\r$/, ""); n = substr($0, 1, 13); k = name; sub(/ +$/, "", n); sub(/ +$/, "", k) }
      toupper(n) == toupper(k) { print substr($0, 22, 60); exit }' descriptions.txt)
    [ -z "$description" ] && continue
    printf '%-77.77s' "$description" | dd of=KESTO.DAT bs=1 seek=$((r * 126 + 13)) conv=notrunc status=none
  done
}

# A first update makes KESTO.DAT, with "?" for every description.
"$bin/kestou" </dev/null >/dev/null
if [ -x "$bin/kestodm" ]; then
  # Names from column 1 (at most 20), descriptions from column 22 (at most 60).
  printf 'descriptions.txt\n1\n20\n22\n60\n' | "$bin/kestodm" /A >/dev/null
else
  fill_descriptions
fi
# The nightly job: update, then the report.
"$bin/kestou" /R </dev/null

menu="$bbs/C/PCB/GEN/CNFN"
echo
echo "The menu callers see is $menu."
if [ -x "$bin/kestov" ]; then
  echo "To look at it as they do: $bin/kestov $menu"
else
  echo "To look at it (PC characters, with PCBoard's @X colour codes): iconv -f CP437 -t UTF-8 $menu | less"
fi
