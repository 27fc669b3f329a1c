#!/usr/bin/env bash
# CPU, latency and bytes per key in an 80x25 pseudo-terminal, VANTOdos against whiptail and
# dialog in the same run, taken in turns (ROUNDS rounds of COUNT keys each side):
#   tab    Tab in a check-box dialog (ours: Parsing > Verbose; theirs: --checklist of eight items)
#   down   Down in a menu (ours: the File menu; theirs: --menu of eight items), Up between
#   bench/terminal/keys.sh [tab|down]...        (default: both; ROUNDS=5, COUNT=100)
# Each line is one round's medians; the summary is the median of the rounds and our ratio.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -x build/bin/VANTOdos ] || { cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null; cmake --build build --target VANTOdos >/dev/null; }
for peer in whiptail dialog; do command -v "$peer" >/dev/null || { echo "install $peer first" >&2; exit 1; }; done
export TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8
unset NO_COLOR LINES COLUMNS
rounds=${ROUNDS:-5}
count=${COUNT:-100}
ours=$PWD/build/bin/VANTOdos
cost=$PWD/bench/terminal/key_cost.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"  # ours starts in an empty folder

items=(1 "Caller/called lists" ON 2 "Call trees" OFF 3 "Cross-references" ON 4 "Identifier references" OFF
       5 "Listings" OFF 6 "Action diagrams" ON 7 "Quality metrics" OFF 8 "Reformatted source" OFF)
menu=(1 "Caller/called lists" 2 "Call trees" 3 "Cross-references" 4 "Identifier references"
      5 "Listings" 6 "Action diagrams" 7 "Quality metrics" 8 "Reformatted source")

run() {  # name, key_cost options..., -- program...
  local name=$1
  shift
  printf '%-9s %s\n' "$name" "$(python3 "$cost" --count "$count" "$@")"
}

case_tab() {
  run ours --setup '\ep,v' --key '\t' -- "$ours"
  run whiptail --key '\t' -- whiptail --title Reports --checklist "Reports to write" 15 46 8 "${items[@]}"
  run dialog --key '\t' -- dialog --title Reports --checklist "Reports to write" 15 46 8 "${items[@]}"
}

# Down is measured and Up (not measured) goes back, as the peers' menus stop at the last item;
# the peers are in keypad mode, where the terminal sends ESC O B and ESC O A.
case_down() {
  run ours --setup '\ef' --key '\e[B' --reset '\e[A' -- "$ours"
  run whiptail --key '\eOB' --reset '\eOA' -- whiptail --title Reports --menu "Report to write" 16 46 8 "${menu[@]}"
  run dialog --key '\eOB' --reset '\eOA' -- dialog --title Reports --menu "Report to write" 16 46 8 "${menu[@]}"
}

summary() {  # the rounds' lines
  awk '{ cpu[$1] = cpu[$1] " " $3; lat[$1] = lat[$1] " " $6; by[$1] = by[$1] " " $9; names[$1] = 1 }
    function median(list,   n, a, i, j, t) {
      n = split(list, a, " ")
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
      return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    END {
      oc = median(cpu["ours"]); ol = median(lat["ours"])
      printf "%-9s %10s %12s %8s %14s %14s\n", "program", "cpu us/key", "latency ms", "bytes", "ours/it cpu", "ours/it lat"
      for (n in names) {
        c = median(cpu[n]); l = median(lat[n])
        printf "%-9s %10.1f %12.3f %8d %14.2f %14.2f\n", n, c, l, median(by[n]), oc / c, (l > 0 ? ol / l : 0)
      }
    }'
}

for which in "${@:-tab down}"; do
  for w in $which; do
    echo "== $w: $rounds rounds of $count keys"
    lines=""
    for ((r = 0; r < rounds; r++)); do
      out=$("case_$w")
      echo "$out"
      lines+="$out"$'\n'
    done
    printf '%s' "$lines" | summary
  done
done
