#!/usr/bin/env bash
# The README's picture: the sample BBS's menu as examples/run-sample.sh makes
# it, with a fixed clock, drawn by kestov --png into the build folder, and
# held against the committed doc/sample-menu.png pixel by pixel.
#   cmake/sample_picture.sh BUILD_DIR
# After a change to the menu: cp BUILD_DIR/sample-menu.png doc/
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "$1")"
SOURCE_DATE_EPOCH=1766500000 "$repo/examples/run-sample.sh" "$build" >/dev/null
"$build/bin/kestov" --png "$build/sample-menu.png" --date 12-23-25 --time 14:26 \
  "$build/sample-bbs/C/PCB/GEN/CNFN"
if ! command -v pngtopnm >/dev/null; then
  echo "pngtopnm (netpbm) not installed: $build/sample-menu.png is not compared"
  exit 0
fi
if ! cmp -s <(pngtopnm "$build/sample-menu.png") <(pngtopnm "$repo/doc/sample-menu.png"); then
  echo "doc/sample-menu.png is not the sample's menu now: cp $build/sample-menu.png $repo/doc/" >&2
  exit 1
fi
