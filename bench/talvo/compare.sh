#!/usr/bin/env bash
# The function reports on a code base nobody here wrote: the kernel/ folder of Debian's
# linux-source-6.1 (about 410 C files), side by side in one run with the Debian peers that do
# one part of the job each: cflow (call trees), ctags (tag file), cscope -b (cross-reference).
# Wall time (best of RUNS) and peak memory of each, and of TALVO on 1 core and on all cores.
#   bench/talvo/compare.sh            (RUNS=1, BENCH_DIR=/tmp, HEADERS=1 by default)
# The peers read each source alone, without its headers; TALVO is run the same way for the
# like-for-like figure, and (HEADERS=1) again with the kernel's include folders, where the
# preprocessor reads the headers of every file.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
runs=${RUNS:-1}
talvo=${TALVO:-$root/build/bin/TALVO}
source "$here/../measure.sh"
source "$here/kernel_tree.sh"
kernel_needs cflow universal-ctags cscope
kernel_unpack talvo_bench kernel include arch/x86/include
lines=$(xargs cat < "$work/sources.lst" | wc -l)
kernel_headers
all=$(nproc)


reports=(-C15 -F3 -T3 -L0 -Q0 -R0 -D1 -N0 -~b0)
run "cflow (call trees)" cflow -o "$work/cflow.out" $(cat "$work/sources.lst")
run "ctags (tag file)" ctags -f "$work/tags" -L "$work/sources.lst"
# cscope does nothing when its cross-reference is newer than the sources: it goes first.
run "cscope -b (cross-ref)" sh -c 'rm -f "$1"; cscope -b -k -i "$2" -f "$1"' sh "$work/cscope.out" "$work/sources.lst"
peer_sum=$(awk -v a="${wall["cflow (call trees)"]}" -v b="${wall["ctags (tag file)"]}" \
  -v c="${wall["cscope -b (cross-ref)"]}" 'BEGIN { printf "%.3f", a + b + c }')
run "TALVO, 1 core" env TALVO_JOBS=1 "$talvo" "${reports[@]}" -Oone "@$work/sources.lst"
run "TALVO, $all cores" env TALVO_JOBS="$all" "$talvo" "${reports[@]}" -Oall "@$work/sources.lst"
if [ "${HEADERS:-1}" != 0 ]; then
  run "TALVO, headers, $all cores" env TALVO_JOBS="$all" "$talvo" "${reports[@]}" "${headers[@]}" \
    -Ohdr "@$work/sources.lst"
  [ "${HEADERS:-1}" = 2 ] && run "TALVO, headers, 1 core" env TALVO_JOBS=1 "$talvo" "${reports[@]}" \
    "${headers[@]}" -Ohdr1 "@$work/sources.lst"
fi

same="the same"
for r in fsl fsm fxr sxr ffi tag str dtr; do
  [ -e "one.$r" ] || { same="MISSING"; continue; }
  cmp -s "one.$r" "all.$r" || same="DIFFERENT"
done

printf '\nkernel/ of linux-source-6.1: %d C files, %d lines; best of %d runs on %d cores\n' \
  "$files" "$lines" "$runs" "$all"
printf 'TALVO writes -C15 -F3 -T3: system list, summary, both cross-references, files index, tag\n'
printf 'file, summary and detailed trees. Reports on 1 core and on %d cores: %s.\n\n' "$all" "$same"
printf '%-28s %10s %14s %16s\n' program "wall s" "peak RSS MB" "time / peers"
for name in "${names[@]}"; do
  awk -v name="$name" -v wall="${wall[$name]}" -v rss="${rss[$name]}" -v sum="$peer_sum" \
    'BEGIN { printf "%-28s %10.2f %14.1f %16.2f\n", name, wall, rss / 1024, wall / sum }'
done
printf '%-28s %10.2f\n' "peers added up" "$peer_sum"
if [ "${HEADERS:-1}" != 0 ]; then
  printf '\nWith headers, the last run warned of %s missing headers (a kernel tree is not configured here).\n' \
    "$(grep -c 'file not found' "$work/stderr" || true)"
fi
