#!/usr/bin/env bash
# Down one line in VANTOdos's help viewer against `dialog --textbox`, in an 80x25 pseudo-terminal,
# on the same 600 lines of text (ours: the help index topic with the lines added), taken in
# turns: CPU, latency and bytes per key.
#   bench/terminal/scroll.sh          (ROUNDS=5, COUNT=100)
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -x build/bin/VANTOdos ] && [ -x build/bin/vantohelp ] ||
  { cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null; cmake --build build --target VANTOdos vantohelp >/dev/null; }
command -v dialog >/dev/null || { echo "install dialog first" >&2; exit 1; }
export TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8
unset NO_COLOR LINES COLUMNS
rounds=${ROUNDS:-5}
count=${COUNT:-100}
root=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -n "${KEEP:-}" ] && trap - EXIT && echo "work: $work"

# The text, and a help file whose index topic ends with it (found in the current folder first).
# Lines of 20 to 70 characters, as help text has them.
awk 'BEGIN { w = "words of a help text that a reader scrolls through one line at a time, and more"
  for (i = 1; i <= 600; i++) printf "%d: %s\n", i, substr(w, 1, 15 + (i * 37) % 53) }' > "$work/text"
sources=$(sed -n 's|^ *\${CMAKE_CURRENT_SOURCE_DIR}/\([a-z_]*\.src\).*|help/\1|p' help/CMakeLists.txt)
mkdir "$work/src"
for f in $sources; do cp "$f" "$work/src/"; done
awk -v text="$work/text" '/^\.topic keys/ { while ((getline line < text) > 0) print line } { print }' help/main.src > "$work/src/main.src"
(cd "$work/src" && "$root/build/bin/vantohelp" compile $(for f in $sources; do basename "$f"; done) -o "$work/VANTOdos.hlp")
cd "$work"

run() {
  local name=$1
  shift
  printf '%-7s %s\n' "$name" "$(python3 "$root/bench/terminal/key_cost.py" --count "$count" "$@")"
}
lines=""
echo "== Down in a view of text: $rounds rounds of $count keys"
for ((r = 0; r < rounds; r++)); do
  # Help > Extended help shows the index; dialog is in keypad mode, where Down is ESC O B.
  out=$(run ours --setup '\eh,\e[B\r' --key '\e[B' -- "$root/build/bin/VANTOdos"
        run dialog --key '\eOB' -- dialog --textbox "$work/text" 25 80)
  echo "$out"
  lines+="$out"$'\n'
done
printf '%s' "$lines" | python3 "$root/bench/terminal/summary.py"
