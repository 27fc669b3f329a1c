#!/usr/bin/env bash
# File > Open on big folders: VANTOdos against `dialog --fselect` and `ls`, in an 80x25
# pseudo-terminal, on folders of 10,000 and 100,000 entries (5 % *.dat, 1 % folders, the rest
# other files), taken in turns.
#   bench/terminal/open.sh [ENTRIES...]      (default: 10000 100000; RUNS=7)
# ours: from the key that opens the dialog (o in the File menu) to its last byte on the
# terminal; dialog: from its start to its first full frame, which shows the folder's lists;
# ls: from its start to its end, the names written to /dev/null.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -x build/bin/VANTOdos ] || { cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null; cmake --build build --target VANTOdos >/dev/null; }
command -v dialog >/dev/null || { echo "install dialog first" >&2; exit 1; }
export TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8
unset NO_COLOR LINES COLUMNS
runs=${RUNS:-7}
root=$PWD
cost="python3 $root/bench/terminal/key_cost.py"
work=$(mktemp -d "${BENCH_DIR:-/tmp}/vanto-open.XXXXXX")
trap 'rm -rf "$work"' EXIT

sizes=("$@")
[ "${#sizes[@]}" -gt 0 ] || sizes=(10000 100000)
for n in "${sizes[@]}"; do
  dir=$work/d$n
  mkdir "$dir"
  python3 - "$dir" "$n" <<'PY'
import os, sys
d, n = sys.argv[1], int(sys.argv[2])
for i in range(n):
    if i % 100 == 0:
        os.mkdir(os.path.join(d, f"folder{i:06d}"))
    else:
        open(os.path.join(d, f"entry{i:06d}" + (".dat" if i % 20 == 1 else ".txt")), "w").close()
PY
  cd "$dir"
  echo "== $n entries: $runs runs each, in turns"
  lines=""
  for ((r = 0; r < runs; r++)); do
    out=$(printf 'ours   %s\n' "$($cost --setup '\ef' --key 'o' --count 1 --quiet 0.3 -- "$root/build/bin/VANTOdos")"
          printf 'dialog %s\n' "$($cost --first 1 --quiet 0.3 -- dialog --fselect "$dir/" 20 70)"
          printf 'ls     %s\n' "$($cost --first 1 --quiet 0.3 -- sh -c 'exec ls "$1" >/dev/null' sh "$dir")")
    lines+="$out"$'\n'
  done
  printf '%s' "$lines" | python3 "$root/bench/terminal/summary.py"
  cd "$root"
  rm -rf "$dir"
done
