#!/usr/bin/env bash
# Compares veltran with coreutils filters of the same kind on a generated C-like source of at
# least 200 MB: wall time (best of RUNS), throughput and peak memory, side by side.
#   bench/veltran/compare.sh [MEGABYTES]      (RUNS=3, BENCH_DIR=/tmp by default)
# The peers are `unexpand -a -t 8` (the same transform), `expand -t 8` (a byte-wise
# column-tracking filter, the inverse transform) and `cat` (the cost of reading and writing
# the bytes alone).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
megabytes=${1:-200}
runs=${RUNS:-3}
veltran=${VELTRAN:-$root/build/bin/veltran}

[ -x "$veltran" ] || { echo "build veltran first (./test or cmake --build build)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }

work=$(mktemp -d "${BENCH_DIR:-/tmp}/veltran-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
in=$work/in.c

echo "Generating $megabytes MB of C-like source..."
perl "$here/make_source.pl" "$megabytes" > "$in"
in_bytes=$(stat -c %s "$in")
cat "$in" > /dev/null

source "$here/../measure.sh"

declare -A wall rss out_bytes
names=(veltran "unexpand -a -t 8" "expand -t 8" cat)
read -r wall[veltran] rss[veltran] < <(measure "$veltran" "$in" "$work/out.veltran" 8)
out_bytes[veltran]=$(stat -c %s "$work/out.veltran")
read -r wall["unexpand -a -t 8"] rss["unexpand -a -t 8"] < <(measure sh -c 'unexpand -a -t 8 < "$1" > "$2"' sh "$in" "$work/out.unexpand")
out_bytes["unexpand -a -t 8"]=$(stat -c %s "$work/out.unexpand")
read -r wall["expand -t 8"] rss["expand -t 8"] < <(measure sh -c 'expand -t 8 < "$1" > "$2"' sh "$in" "$work/out.expand")
out_bytes["expand -t 8"]=$(stat -c %s "$work/out.expand")
read -r wall[cat] rss[cat] < <(measure sh -c 'cat < "$1" > "$2"' sh "$in" "$work/out.cat")
out_bytes[cat]=$(stat -c %s "$work/out.cat")

if expand -t 8 "$work/out.veltran" | cmp -s - "$work/out.expand"; then
  check="veltran's output expands to the same text as the input"
else
  check="MISMATCH: veltran's output does not expand to the input's text"
fi

printf '\nInput: %.1f MB, %d lines; best of %d runs\n\n' \
  "$(awk -v b="$in_bytes" 'BEGIN { print b / 1048576 }')" "$(wc -l < "$in")" "$runs"
printf '%-17s %10s %10s %14s %12s %16s\n' program "wall s" "MB/s" "peak RSS MB" "output MB" "time / veltran"
for name in "${names[@]}"; do
  awk -v name="$name" -v wall="${wall[$name]}" -v base="${wall[veltran]}" -v rss="${rss[$name]}" \
      -v inb="$in_bytes" -v outb="${out_bytes[$name]}" 'BEGIN {
    printf "%-17s %10.3f %10.1f %14.1f %12.1f %16.2f\n", name, wall, inb / 1048576 / wall,
           rss / 1024, outb / 1048576, wall / base }'
done
printf '\n%s\n' "$check"
[[ $check != MISMATCH* ]]
