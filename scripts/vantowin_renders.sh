#!/usr/bin/env bash
# Pictures of VANTOwin as a user sees it, on a virtual X server under a window manager:
#   scripts/vantowin_renders.sh [openbox|icewm|none] [WIDTHxHEIGHTxDEPTH]
# writes build/renders/<wm>-<size>-{menu,dialog-after-move,run-output,help}.png.
# Needs Xvfb, xdotool, xwd and ImageMagick's convert; VANTOwin must be built (build/bin).
set -euo pipefail
cd "$(dirname "$0")/.."
wm=${1:-openbox}
screen=${2:-1280x1024x24}
out=build/renders
mkdir -p "$out"
program=$PWD/build/bin/VANTOwin
[ -x "$program" ] || { echo "build VANTOwin first (./test or cmake --build build)" >&2; exit 1; }
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
read -r -t 20 number <&3
export DISPLAY=:$number
if [ "$wm" != none ]; then
  "$wm" >/dev/null 2>&1 &
  pids+=($!)
  # The manager is ready once it frames a window.
  for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.2; done
  sleep 2
fi
name="$out/$wm-${screen}"
shot() { sleep 0.8; xwd -root -silent | convert xwd:- "$name-$1.png"; echo "$name-$1.png"; }
window() { for _ in $(seq 50); do w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true); [ -n "$w" ] && { echo "$w"; return; }; sleep 0.2; done; echo "no window $1" >&2; return 1; }
focus() { if [ "$wm" != none ]; then xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"; else xdotool windowfocus --sync "$1"; fi; }

(cd "$work" && exec "$program" >"$work/log.txt" 2>&1) &
pids+=($!)
about=$(window "About VANTO")
focus "$about"; sleep 0.3; xdotool key Return

main=$(window "^VANTOwin  ")
focus "$main"
xdotool key alt+f
shot menu
xdotool key Escape Escape

# The main window moved by the window manager (or by X without one), then a dialog.
xdotool windowmove "$main" 40 30
sleep 0.5
focus "$main"
xdotool key alt+p c
window "^C\\+\\+$" >/dev/null
shot dialog-after-move
xdotool key Escape

# File > Run... with TALVO: the output window.
focus "$main"
xdotool key alt+f r
run=$(window "Run TALVO program") || { shot failed; exit 1; }
focus "$run"; xdotool key Return
window "Run: " >/dev/null
shot run-output

# Help > Keys: the help window.
focus "$main"
xdotool key alt+h k
window "Help - " >/dev/null || { shot failed; exit 1; }
shot help
