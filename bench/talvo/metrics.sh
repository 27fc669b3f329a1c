#!/usr/bin/env bash
# The metrics (-Q) on the kernel/ folder of Debian's linux-source-6.1, side by side with
# Debian's pmccabe: wall time (best of RUNS) and peak memory of each, and how often our
# complexity equals pmccabe's for the same function (matched by file and line).
#   bench/talvo/metrics.sh            (RUNS=1, BENCH_DIR=/tmp, HEADERS=1)
# pmccabe reads each source alone, without the preprocessor; TALVO is run the same way (no
# include paths) for the like-for-like figure, and (HEADERS=1) again with the kernel's include
# folders, where annotations such as __init and wrappers such as SYSCALL_DEFINE2 are expanded.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
runs=${RUNS:-1}
talvo=${TALVO:-$root/build/bin/TALVO}
source "$here/../measure.sh"
source "$here/kernel_tree.sh"
kernel_needs pmccabe
kernel_unpack talvo_metrics kernel include arch/x86/include
kernel_headers
all=$(nproc)

# Only the metrics: every other report off, no pages, no folding.
metrics=(-C0 -F0 -T0 -L0 -R0 -H0 -Q2 -P0 -W0 -D1 -N0 -~b0)
run "pmccabe" sh -c "xargs pmccabe < '$work/sources.lst' > '$work/pmccabe.out' 2> /dev/null"
run "TALVO -Q, 1 core" env TALVO_JOBS=1 "$talvo" "${metrics[@]}" -Oone "@$work/sources.lst"
run "TALVO -Q, $all cores" env TALVO_JOBS="$all" "$talvo" "${metrics[@]}" -Oall "@$work/sources.lst"
cmp -s one.met all.met && same="the same" || same="DIFFERENT"
[ "${HEADERS:-1}" != 0 ] && run "TALVO -Q, headers, $all cores" env TALVO_JOBS="$all" "$talvo" "${metrics[@]}" \
  "${headers[@]}" -Ohdr "@$work/sources.lst"

# pmccabe: modified, traditional, statements, first line, lines, "file(line): name".
awk -F'\t' '{ split($6, a, /[(): ]+/); print a[1] ":" a[2], $1, $2, $5 }' "$work/pmccabe.out" |
  LC_ALL=C sort > "$work/peer.tsv"
peer_functions=$(wc -l < "$work/peer.tsv")

# compare REPORT: how many functions both found (by file and line), how often the figures agree.
compare() {
  # Ours (the first table of the -Q2 report): name place lines code cmnt blank path logic ...
  awk '/^Sources, most complex first/ { exit }
       NF >= 11 && $(NF-9) ~ /:[0-9]+$/ { print $(NF-9), $(NF-4), $(NF-3), $(NF-8) }' "$1" |
    LC_ALL=C sort -u -k1,1 > "$work/ours.tsv"
  LC_ALL=C join "$work/ours.tsv" "$work/peer.tsv" > "$work/both.tsv"
  # both.tsv: place path logic lines modified traditional peer-lines
  awk -v ours="$(wc -l < "$work/ours.tsv")" -v peer="$peer_functions" '
    { n++; lt += ($3 == $6); pt += ($2 == $6); pm += ($2 == $5); ln += ($4 == $7)
      if ($3 < $6) less++; if ($3 > $6) more++ }
    END { printf "Functions: pmccabe %d, TALVO %d, found by both (same file and line) %d.\n", peer, ours, n
          printf "Of those, our logic complexity (-Q 103) equals pmccabe'"'"'s traditional one for %.1f %%,\n", 100 * lt / n
          printf "our path complexity (-Q 102) equals it for %.1f %% and pmccabe'"'"'s modified one for %.1f %%;\n",
                 100 * pt / n, 100 * pm / n
          printf "the lines of the function agree for %.1f %%. Logic complexity below pmccabe'"'"'s: %d, above: %d.\n",
                 100 * ln / n, less, more }' "$work/both.tsv"
  if [ -n "${KEEP:-}" ]; then cp "$work/both.tsv" "$KEEP.$(basename "$1")"; fi
}

printf '\nkernel/ of linux-source-6.1: %d C files; best of %d runs on %d cores\n' "$files" "$runs" "$all"
printf 'Metrics on 1 core and on %d cores: %s.\n\n' "$all" "$same"
printf '%-32s %10s %14s %14s\n' program "wall s" "peak RSS MB" "time / pmccabe"
for name in "${names[@]}"; do
  awk -v name="$name" -v wall="${wall[$name]}" -v rss="${rss[$name]}" -v peer="${wall[pmccabe]}" \
    'BEGIN { printf "%-32s %10.2f %14.1f %14.2f\n", name, wall, rss / 1024, wall / peer }'
done
printf '\nLike for like (no headers):\n'
compare one.met
if [ "${HEADERS:-1}" != 0 ]; then
  printf '\nWith the kernel'"'"'s headers (every CONFIG_ option off):\n'
  compare hdr.met
fi
