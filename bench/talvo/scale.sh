#!/usr/bin/env bash
# Both variants at scale: kernel/ alone, then kernel/, lib/ and mm/ of Debian's
# linux-source-6.1, every report of the analyser, side by side in one run with the peers doing
# their parts of the job (cflow call trees, ctags tag file, cscope -b cross-reference,
# pmccabe metrics; their wall times added up). Wall time (best of RUNS) and peak memory of:
#   TALVO and REDEDavu (a fresh database) on all cores and on 2 cores, like for like (each
#   source read alone, without its headers, as the peers read it);
#   REDEDavu again after one .c file changed (incremental), after it changed back, and after
#   it was touched (its content unchanged: every report is kept as the last run wrote it);
#   REDEDavu merging the units in SQL (as it does on its own from 1,500 sources on);
#   both variants with the kernel's include folders (full preprocessing), and REDEDavu's
#   incremental run there, for the sets in HEADER_SETS (kernel/ alone by default: with every
#   report, all three folders read with their headers take some 7 GB and many minutes).
#   SETS may also name "big": kernel/, lib/, mm/, fs/, net/, drivers/net/ and sound/ (about
#   8,400 C files, 8.2 million lines), to see how time and memory grow with ten times the size
#   (cflow alone takes more than 20 minutes on it).
# It checks that both variants, and the incremental runs, write byte-identical reports.
#   bench/talvo/scale.sh     (RUNS=1, BENCH_DIR=/tmp, SETS="kernel all", HEADER_SETS=kernel)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
runs=${RUNS:-1}
talvo=${TALVO:-$root/build/bin/TALVO}
rededavu=${REDEDAVU:-$root/build/bin/REDEDavu}
source "$here/../measure.sh"
source "$here/kernel_tree.sh"
kernel_needs cflow universal-ctags cscope pmccabe
[ -x "$rededavu" ] || { echo "build REDEDavu first (cmake --build build)" >&2; exit 1; }
folders=(kernel lib mm include arch/x86/include)
[[ " ${SETS:-kernel all} " == *" big "* ]] && folders+=(fs net drivers/net sound)
kernel_unpack talvo_scale "${folders[@]}"
kernel_headers
all=$(nproc)
reports=(-C15 -F3 -T3 -L2 -A2 -Q6 -R15 -~t1 -H3 -D1 -N0 -~b0)
extensions=(fsl fsm fxr sxr ffi tag str dtr lst doc met isl ism ixr isx ctr)

declare -A wall rss
names=()
# same A B: whether the reports A.* and B.* are byte for byte the same.
same() {
  local e differ=""
  for e in "${extensions[@]}"; do
    if [ ! -e "$1.$e" ] || [ ! -e "$2.$e" ]; then differ+=" $e(missing)"
    elif ! cmp -s "$1.$e" "$2.$e"; then differ+=" $e"; fi
  done
  [ -z "$differ" ] && echo "the same" || echo "DIFFERENT:$differ"
}
checks=()
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# bench_set LABEL FOLDER...
bench_set() {
  local label=$1 list=$work/$1.lst
  shift
  list_sources "$list" "$@"
  local touched
  touched=$(sed -n '1p' "$list")
  cp "$touched" "$work/touched.c"
  sets+=("$label: $* ($files C files, $lines lines)")
  run "$label cflow" cflow -o "$work/cflow.out" $(cat "$list")
  run "$label ctags" ctags -f "$work/tags" -L "$list"
  # cscope does nothing when its cross-reference is newer than the sources: it goes first.
  run "$label cscope -b" sh -c 'rm -f "$1"; cscope -b -k -i "$2" -f "$1"' sh "$work/cscope.out" "$list"
  run "$label pmccabe" sh -c "pmccabe \$(cat '$list') > '$work/pmccabe.out'"
  peers["$label"]=$(awk -v a="${wall["$label cflow"]}" -v b="${wall["$label ctags"]}" \
    -v c="${wall["$label cscope -b"]}" -v d="${wall["$label pmccabe"]}" 'BEGIN { printf "%.3f", a + b + c + d }')
  for jobs in "$all" 2; do
    run "$label TALVO $jobs cores" env TALVO_JOBS="$jobs" "$talvo" "${reports[@]}" "-Ot${label}$jobs" "@$list"
    # A fresh database for every one of the runs.
    run "$label REDEDavu $jobs cores" sh -c 'rm -f "$1".db*; shift; exec "$@"' sh "r${label}$jobs" \
      env TALVO_JOBS="$jobs" "$rededavu" "${reports[@]}" "-Or${label}$jobs" "@$list"
    checks+=("$label, $jobs cores: TALVO and REDEDavu reports $(same "t${label}$jobs" "r${label}$jobs")")
  done
  # The merge in SQL, which REDEDavu takes on its own from its size on: forced here.
  run "$label REDEDavu SQL merge" sh -c 'rm -f "$1".db*; shift; exec "$@"' sh "q${label}" \
    env TALVO_JOBS="$all" TALVO_SQL_MERGE=1 "$rededavu" "${reports[@]}" "-Oq${label}" "@$list"
  checks+=("$label: TALVO and REDEDavu merging in SQL reports $(same "t${label}$all" "q${label}")")
  # One .c file changed: a comment added at its end (another one at each of the runs, so that
  # each has a change to take in); then changed back. A run after which nothing changed keeps
  # every report: the later runs of "changed back" touch a report first, so that each of them
  # takes every unit from the database and writes the reports, as its first run does.
  run "$label REDEDavu incremental" sh -c 'printf "/* changed %s */\n" "$$" >> "$1"; shift; exec "$@"' \
    sh "$touched" env TALVO_JOBS="$all" "$rededavu" "${reports[@]}" "-Or${label}$all" "@$list"
  cp "$work/touched.c" "$touched"
  run "$label REDEDavu changed back" sh -c 'touch "$1"; shift; exec "$@"' sh "r${label}$all.fsl" \
    env TALVO_JOBS="$all" "$rededavu" "${reports[@]}" "-Or${label}$all" "@$list"
  # The same file touched, its content unchanged: the reports are kept as they are.
  run "$label REDEDavu touched" sh -c 'touch "$1"; shift; exec "$@"' sh "$touched" \
    env TALVO_JOBS="$all" "$rededavu" "${reports[@]}" "-Or${label}$all" "@$list"
  grep -q '^Reports up to date' "$work/stdout" || checks+=("$label: REDEDavu after a touch WROTE the reports again")
  checks+=("$label: REDEDavu after a change, back and a touch, and a fresh TALVO: $(same "t${label}$all" "r${label}$all")")
  if [[ " ${HEADER_SETS-kernel} " == *" $label "* ]]; then
    run "$label TALVO headers" env TALVO_JOBS="$all" "$talvo" "${reports[@]}" "${headers[@]}" "-Oh${label}" "@$list"
    run "$label REDEDavu headers" sh -c 'rm -f "$1".db*; shift; exec "$@"' sh "g${label}" \
      env TALVO_JOBS="$all" "$rededavu" "${reports[@]}" "${headers[@]}" "-Og${label}" "@$list"
    run "$label REDEDavu headers incr." sh -c 'printf "/* changed %s */\n" "$$" >> "$1"; shift; exec "$@"' \
      sh "$touched" env TALVO_JOBS="$all" "$rededavu" "${reports[@]}" "${headers[@]}" "-Og${label}" "@$list"
    cp "$work/touched.c" "$touched"
    run "$label REDEDavu headers back" sh -c 'touch "$1"; shift; exec "$@"' sh "g${label}.fsl" \
      env TALVO_JOBS="$all" "$rededavu" "${reports[@]}" "${headers[@]}" "-Og${label}" "@$list"
    checks+=("$label, headers: TALVO and REDEDavu (after a change and back) reports $(same "h${label}" "g${label}")")
  fi
}

declare -A peers
sets=()
for set in ${SETS:-kernel all}; do
  case $set in
    kernel) bench_set kernel kernel ;;
    all) bench_set all kernel lib mm ;;
    big) bench_set big kernel lib mm fs net drivers/net sound ;;
  esac
done

printf '\nlinux-source-6.1, best of %d runs, %d cores (load average before: %s)\n' "$runs" "$all" \
  "$(cut -d' ' -f1-3 /proc/loadavg)"
for s in "${sets[@]}"; do printf '  %s\n' "$s"; done
printf 'Reports: %s\n\n' "${reports[*]}"
printf '%-32s %9s %12s %10s\n' run "wall s" "peak MB" ratio
for name in "${names[@]}"; do
  label=${name%% *}
  case $name in
    *"TALVO $all cores"|*"TALVO 2 cores") r="$(ratio "${wall[$name]}" "${peers[$label]}") x peers" ;;
    *"REDEDavu $all cores"|*"REDEDavu SQL merge") r="$(ratio "${wall[$name]}" "${wall["$label TALVO $all cores"]}") x TALVO" ;;
    *"REDEDavu 2 cores") r="$(ratio "${wall[$name]}" "${wall["$label TALVO 2 cores"]}") x TALVO" ;;
    *"REDEDavu incremental"|*"REDEDavu changed back"|*"REDEDavu touched") r="$(ratio "${wall[$name]}" "${wall["$label REDEDavu $all cores"]}") x full" ;;
    *"REDEDavu headers") r="$(ratio "${wall[$name]}" "${wall["$label TALVO headers"]}") x TALVO" ;;
    *"headers incr."|*"headers back") r="$(ratio "${wall[$name]}" "${wall["$label REDEDavu headers"]}") x full" ;;
    *) r="" ;;
  esac
  printf '%-32s %9.2f %12.1f %10s\n' "$name" "${wall[$name]}" "$(awk -v k="${rss[$name]}" 'BEGIN { print k / 1024 }')" "$r"
done
for s in "${!peers[@]}"; do printf '%-32s %9.2f\n' "$s peers added up" "${peers[$s]}"; done
printf '\n'
for c in "${checks[@]}"; do printf '%s\n' "$c"; done
