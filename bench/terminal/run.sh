#!/usr/bin/env bash
# Bytes written to an 80x25 terminal for a frame and a check-list dialog of about ten controls:
# VANTOdos against the `dialog` and `whiptail` programs, side by side in one run.
#
# OURS picks what is measured on our side:
#   vantodos   (default) build/bin/VANTOdos: Parsing > Verbose through the menu (Alt+P, V): four
#              check boxes, two texts and three push buttons; Tab moves from the first check box
#              to the second; Enter closes it with OK; a click on the main window's close box
#              ends the program (closing the main window asks nothing).
#   functions  build/bin/VANTOdos: Reports > Functions (Alt+R, F): nine check boxes, an edit
#              field, texts, two group boxes and three push buttons, nearly the whole screen.
#   kit        build/bin/kit_terminal_demo: the kit's own demo dialog of ten controls ('d', 'q').
#   demo       build/bin/terminal_demo --bench: the terminal driver's stand-in frame, no kit.
# OURS_CMD and OURS_STEPS override the program and its keys: comma-separated NAME=KEYS steps
# with \t, \r, \e escapes; the steps named frame, menu, open, tab, close and quit are counted.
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

# A click (press and release) on the main window's close box, top left, in the SGR mouse form.
close_box='\e[<0;3;1M\e[<0;3;1m'
case "${OURS:-vantodos}" in
  vantodos) target=VANTOdos; cmd=build/bin/VANTOdos; steps="frame=,menu=\\ep,open=v,tab=\\t,close=\\r,quit=$close_box" ;;
  functions) target=VANTOdos; cmd=build/bin/VANTOdos; steps="frame=,menu=\\er,open=f,tab=\\t,close=\\r,quit=$close_box" ;;
  kit) target=kit_terminal_demo; cmd=build/bin/kit_terminal_demo; steps="frame=,open=d,tab=\\t,close=\\r,quit=q" ;;
  demo) target=terminal_demo; cmd="build/bin/terminal_demo --bench"; steps="frame=,open=d,tab=\\t,close=\\r,quit=q" ;;
  *) echo "OURS is one of vantodos, functions, kit, demo" >&2; exit 1 ;;
esac
if [ -z "${OURS_CMD:-}" ]; then
  [ -x "build/bin/$target" ] || { cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null; cmake --build build --target "$target" >/dev/null; }
  OURS_CMD=$cmd
fi
OURS_STEPS=${OURS_STEPS:-$steps}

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

value() { awk -v k="$2" '$1 == k { n += $2 } END { print n + 0 }' <<<"$1"; }
o_frame=$(value "$ours" frame); o_menu=$(value "$ours" menu); o_open=$(value "$ours" open); o_tab=$(value "$ours" tab)
o_close=$(value "$ours" close); o_quit=$(value "$ours" quit); o_exit=$(value "$ours" exit)
d_open=$(value "$dlg" open); d_tab=$(value "$dlg" tab); d_close=$(value "$dlg" close); d_exit=$(value "$dlg" exit)
w_open=$(value "$whip" open); w_tab=$(value "$whip" tab); w_close=$(value "$whip" close); w_exit=$(value "$whip" exit)

# dialog and whiptail show the dialog as their first frame and end when it closes (their figure
# for closing includes printing the choice); ours opens it over the main window through the menu
# (the pop-up menu's bytes count as part of opening) and closes back to it, then ends.
row() { printf '%-44s %8s %8s %8s\n' "$@"; }
row "bytes to an 80x25 terminal ($(basename "${OURS_CMD%% *}"))" ours dialog whiptail
row "first full frame (main window)" "$o_frame" "-" "-"
row "open a dialog of about ten controls" "$((o_menu + o_open))" "-" "-"
row "first frame with the dialog shown" "$((o_frame + o_menu + o_open))" "$d_open" "$w_open"
row "one Tab inside it" "$o_tab" "$d_tab" "$w_tab"
row "close it, back to the main window" "$o_close" "-" "-"
row "end the program (terminal restored)" "$((o_quit + o_exit))" "$((d_close + d_exit))" "$((w_close + w_exit))"
row "total" "$((o_frame + o_menu + o_open + o_tab + o_close + o_quit + o_exit))" \
  "$((d_open + d_tab + d_close + d_exit))" "$((w_open + w_tab + w_close + w_exit))"
