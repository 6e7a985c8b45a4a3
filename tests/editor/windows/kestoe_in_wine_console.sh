#!/usr/bin/env bash
# The Windows kestoe in Wine's console, in a real terminal (tmux, 80 x 25), on
# the sample board: its first screen, F2 on the first cell written to
# KESTO.DAT, Alt+X saving the settings and ending with status 0.
#   kestoe_in_wine_console.sh BIN_DIR SOURCE_DIR
set -euo pipefail
bin=$1 source=$2
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 77; }
dir=$(mktemp -d)
session=kestoe-wine-$$
trap 'tmux kill-session -t "$session" 2>/dev/null || true; rm -rf "$dir"' EXIT
cp -r "$source/examples/bbs/." "$dir/"
cd "$dir"
# Wine's drive Z: is the host's root folder.
export KESTO_DRIVE_C="Z:${dir//\//\\}\\C"
"$source/cmake/wine_run.sh" "$bin/kestou.exe" </dev/null >/dev/null
before=$(od -An -tx1 -v KESTO.DAT)

# Waits up to 30 s until the pane shows the text $1.
shows() {
  for _ in $(seq 300); do
    tmux capture-pane -p -t "$session" | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  echo "The console never showed \"$1\":" >&2
  tmux capture-pane -p -t "$session" >&2
  return 1
}

tmux new-session -d -s "$session" -x 80 -y 25 -c "$dir" \
  "env KESTO_DRIVE_C='$KESTO_DRIVE_C' KESTO_SOUND=off '$source/cmake/wine_run.sh' '$bin/kestoe.exe'; echo exit=\$?; sleep 60"
shows "F10=BoxColrs"
screen=$(tmux capture-pane -p -t "$session")
for label in "C O N F E R E N C E S" "Main Board" "F1-F4=COLORS" "X)EXIT"; do
  grep -qF -- "$label" <<<"$screen" || { echo "The first screen lacks \"$label\":"; echo "$screen"; exit 1; } >&2
done

tmux send-keys -t "$session" F2
for _ in $(seq 100); do
  [ "$(od -An -tx1 -v KESTO.DAT)" != "$before" ] && break
  sleep 0.1
done
if [ "$(od -An -tx1 -v KESTO.DAT)" = "$before" ]; then
  echo "F2 changed no record of KESTO.DAT" >&2
  exit 1
fi
tmux send-keys -t "$session" M-x
shows "exit=0"
echo "kestoe in Wine's console: first screen shown, F2 written to KESTO.DAT, Alt+X ended it with status 0"
