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
summary=$PWD/bench/terminal/summary.py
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

for which in "${@:-tab down}"; do
  for w in $which; do
    echo "== $w: $rounds rounds of $count keys"
    lines=""
    for ((r = 0; r < rounds; r++)); do
      out=$("case_$w")
      echo "$out"
      lines+="$out"$'\n'
    done
    printf '%s' "$lines" | python3 "$summary"
  done
done
