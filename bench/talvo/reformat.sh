#!/usr/bin/env bash
# -L 104 on a code base nobody here wrote: every C file and header of the kernel/ folder of
# Debian's linux-source-6.1, reformatted by TALVO, by the clang-format command of the same
# version with the same style, and by GNU indent with the closest options it has. Wall time
# (best of RUNS) and peak memory of each, and how many files of each output hold the same
# tokens as their source (blanks and comments aside), checked with talvo_tokens.
#   bench/talvo/reformat.sh            (RUNS=1, BENCH_DIR=/tmp by default)
# TALVO also parses every file for its analysis, finds the false #if branches, formats, places
# comments and checks the tokens of each result before writing it; the peers only format.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
runs=${RUNS:-1}
bin=${TALVO_BIN:-$root/build/bin}
tools=${TALVO_TOOLS:-$root/build/talvo_tools}
tarball=/usr/src/linux-source-6.1.tar.xz
peers=(clang-format-14 indent linux-source-6.1 time)

source "$here/../measure.sh"
need_packages "${peers[@]}"
for t in "$bin/TALVO" "$tools/talvo_style" "$tools/talvo_tokens"; do
  [ -x "$t" ] || { echo "build $t first (./test or cmake --build build)" >&2; exit 1; }
done

# The Layout switches of every run: braces on the control line, the closing brace before else
# and while moved down, eight spaces a level, operators spaced, false branches formatted too,
# preprocessor lines not indented.
layout=(-Z19 -~z4 -S8 -~k0 -K0)
# GNU indent's nearest options to these.
indent_options=(-nbad -bap -nbc -br -brs -nce -ncdw -c41 -cd41 -ncdb -cli0 -i8 -nut -l80 -npcs -nprs
  -npsl -sai -saf -saw -ncs -nfca -nfc1 -ts8 -nip -ppi0)

work=$(mktemp -d "${BENCH_DIR:-/tmp}/talvo_reformat.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "Unpacking kernel/ from $tarball..."
tar -xJf "$tarball" -C "$work" --wildcards 'linux-source-6.1/kernel/*'
cd "$work/linux-source-6.1"
find kernel -name '*.[ch]' | LC_ALL=C sort > "$work/sources.lst"
files=$(wc -l < "$work/sources.lst")
lines=$(xargs cat < "$work/sources.lst" | wc -l)
all=$(nproc)
"$tools/talvo_style" "${layout[@]}" > "$work/clang-format.style"
for copy in talvo1 talvo clang-format clang-format-parallel indent; do
  mkdir -p "$work/$copy"
  cp -r kernel "$work/$copy/"
done

talvo=(-L3 -C0 -F0 -T0 -R0 -Q0 -H0 -D1 -N0 -~b0 "${layout[@]}")
run "TALVO, 1 core" env -C "$work/talvo1" TALVO_JOBS=1 "$bin/TALVO" "${talvo[@]}" "@$work/sources.lst"
run "TALVO, $all cores" env -C "$work/talvo" TALVO_JOBS="$all" "$bin/TALVO" "${talvo[@]}" "@$work/sources.lst"
written=$(grep -c ' into ' "$work/stdout" || true)
# What the analysis costs alone: the same run without -L 104.
run "TALVO -L0 (no reformat), 1 core" env -C "$work/talvo1" TALVO_JOBS=1 "$bin/TALVO" -L0 -C0 -F0 -T0 -R0 -Q0 -H0 -D1 -N0 -~b0 \
  "@$work/sources.lst"
run "clang-format-14" env -C "$work/clang-format" clang-format-14 "--style=file:$work/clang-format.style" -i \
  $(cat "$work/sources.lst")
run "clang-format-14, $all at once" env -C "$work/clang-format-parallel" sh -c \
  'xargs -P "$1" -n 8 clang-format-14 "--style=file:$2" -i < "$3"' sh "$all" "$work/clang-format.style" "$work/sources.lst"
# indent ends with a non-zero status when it finds a file it cannot follow; it still writes it.
run "GNU indent" env -C "$work/indent" VERSION_CONTROL=none sh -c 'indent "$@" || true' sh "${indent_options[@]}" \
  $(cat "$work/sources.lst")
indent_errors=$(grep -o '^indent: [^:]*' "$work/stderr" | sort -u | wc -l)

# Files whose result holds the same tokens as the source, in parallel.
identical() {
  local dir=$1 suffix=$2
  xargs -P "$all" -I{} sh -c '"$1" "$2" "$3" > /dev/null 2>&1 && echo same' sh "$tools/talvo_tokens" {} "$work/$dir/{}$suffix" \
    < "$work/sources.lst" | wc -l
}
declare -A same
same["TALVO, 1 core"]=$(identical talvo1 .NEW)
same["TALVO, $all cores"]=$(identical talvo .NEW)
same["TALVO -L0 (no reformat), 1 core"]=-
same["clang-format-14"]=$(identical clang-format "")
same["clang-format-14, $all at once"]=$(identical clang-format-parallel "")
same["GNU indent"]=$(identical indent "")
agree=$(cd "$work" && for f in $(cat sources.lst); do cmp -s "talvo1/$f.NEW" "talvo/$f.NEW" || echo "$f"; done | wc -l)

printf '\nkernel/ of linux-source-6.1: %d C files and headers, %d lines; best of %d runs on %d cores\n' \
  "$files" "$lines" "$runs" "$all"
printf 'Layout switches: %s (the same style for clang-format; indent: %s)\n' "${layout[*]}" "${indent_options[*]}"
printf 'TALVO wrote %d files (each checked before it was written); 1 core and %d cores differ in %d files.\n' \
  "$written" "$all" "$agree"
printf 'Peak memory of the parallel clang-format run is that of its largest process.\n'
printf 'GNU indent reported errors in %d files.\n\n' "$indent_errors"
printf '%-32s %10s %14s %18s\n' program "wall s" "peak RSS MB" "token-identical"
for name in "${names[@]}"; do
  awk -v name="$name" -v wall="${wall[$name]}" -v rss="${rss[$name]}" -v same="${same[$name]}" -v n="$files" \
    'BEGIN { printf "%-32s %10.2f %14.1f %12s of %d\n", name, wall, rss / 1024, same, n }'
done
