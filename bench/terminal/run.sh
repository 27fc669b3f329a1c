#!/usr/bin/env bash
# Bytes written to an 80x25 terminal for a frame and a check-list dialog of ten controls:
# our text kit (the terminal demo's stand-in frame until VANTOdos is merged) against the
# `dialog` and `whiptail` programs, side by side in one run.
#
# OURS_CMD and OURS_STEPS may name another program and its keys: the kit's own demo once the kit
# is part of the build (OURS_CMD=build/bin/kit_terminal_demo, the same steps), or VANTOdos with
# the keys that open one of its dialogs (OURS_STEPS="frame=,open=<keys>,tab=\t,close=\r,quit=<keys>").
set -euo pipefail
cd "$(dirname "$0")/../.."

need=()
command -v dialog >/dev/null || need+=(dialog)
command -v whiptail >/dev/null || need+=(whiptail)
if [ "${#need[@]}" -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "install first: sudo apt-get install ${need[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null 2>&1 ||
    { apt-get update -qq >/dev/null && apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null; }
fi

if [ -z "${OURS_CMD:-}" ]; then
  [ -x build/bin/terminal_demo ] || { cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null; cmake --build build --target terminal_demo >/dev/null; }
  OURS_CMD="build/bin/terminal_demo --bench"
  OURS_STEPS="frame=,open=d,tab=\\t,close=\\r,quit=q"
fi

export TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8
unset NO_COLOR LINES COLUMNS

items=(1 "Caller/called lists" on 2 "Call trees" off 3 "Cross-references" on 4 "Identifier references" off
       5 "Listings" off 6 "Action diagrams" on 7 "Quality metrics" off 8 "Reformatted source" off)
dialog_cmd=(dialog --title Reports --checklist "Reports to write" 15 46 8 "${items[@]}")
whip_items=()
for ((i = 0; i < ${#items[@]}; i += 3)); do
  whip_items+=("${items[i]}" "${items[i+1]}" "$([ "${items[i+2]}" = on ] && echo ON || echo OFF)")
done
whiptail_cmd=(whiptail --title Reports --checklist "Reports to write" 15 46 8 "${whip_items[@]}")

measure() {  # steps, program...
  local steps=$1
  shift
  python3 bench/terminal/pty_bytes.py 80 25 "$steps" -- "$@"
}

# shellcheck disable=SC2086
ours=$(measure "$OURS_STEPS" $OURS_CMD)
theirs_steps="open=,tab=\\t,close=\\r"
dlg=$(measure "$theirs_steps" "${dialog_cmd[@]}")
whip=$(measure "$theirs_steps" "${whiptail_cmd[@]}")

value() { awk -v k="$2" '$1 == k { print $2 }' <<<"$1"; }
o_frame=$(value "$ours" frame); o_open=$(value "$ours" open); o_tab=$(value "$ours" tab)
o_close=$(value "$ours" close); o_quit=$(value "$ours" quit); o_exit=$(value "$ours" exit)
d_open=$(value "$dlg" open); d_tab=$(value "$dlg" tab); d_close=$(value "$dlg" close); d_exit=$(value "$dlg" exit)
w_open=$(value "$whip" open); w_tab=$(value "$whip" tab); w_close=$(value "$whip" close); w_exit=$(value "$whip" exit)

# dialog and whiptail show the dialog as their first frame and end when it closes (their figure
# for closing includes printing the choice); ours opens it over the main window and closes back
# to it, then ends on its own key.
row() { printf '%-44s %8s %8s %8s\n' "$@"; }
row "bytes to an 80x25 terminal" ours dialog whiptail
row "first full frame (main window)" "$o_frame" "-" "-"
row "open a dialog of ten controls" "$o_open" "-" "-"
row "first frame with the dialog shown" "$((o_frame + o_open))" "$d_open" "$w_open"
row "one Tab inside it" "$o_tab" "$d_tab" "$w_tab"
row "close it, back to the main window" "$o_close" "-" "-"
row "end the program (terminal restored)" "$((o_quit + o_exit))" "$((d_close + d_exit))" "$((w_close + w_exit))"
row "total" "$((o_frame + o_open + o_tab + o_close + o_quit + o_exit))" \
  "$((d_open + d_tab + d_close + d_exit))" "$((w_open + w_tab + w_close + w_exit))"
