# Sourced by the comparison scripts. need_packages PACKAGE...: ends the script, saying how to
# install them, when any of the Debian packages is missing.
need_packages() {
  local p missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "the benchmark needs these Debian packages: ${missing[*]}" >&2
    echo "install them with: apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

# measure COMMAND...: runs it $runs times with its output in
# $work/stdout and $work/stderr; prints "best-wall-seconds peak-rss-kilobytes".
measure() {
  local best="" peak=0 start end wall rss
  for ((i = 0; i < runs; i++)); do
    start=$EPOCHREALTIME
    /usr/bin/time -f %M -o "$work/rss" "$@" > "$work/stdout" 2> "$work/stderr"
    end=$EPOCHREALTIME
    wall=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f", e - s }')
    rss=$(tail -n 1 "$work/rss")
    if [ -z "$best" ] || awk -v w="$wall" -v b="$best" 'BEGIN { exit !(w < b) }'; then best=$wall; fi
    [ "$rss" -gt "$peak" ] && peak=$rss
  done
  echo "$best $peak"
}

# run NAME COMMAND...: measures it; its figures go to wall[NAME] and rss[NAME], and NAME to the
# end of names, the order of the table.
declare -A wall rss
names=()
run() {
  local name=$1
  shift
  names+=("$name")
  read -r wall["$name"] rss["$name"] < <(measure "$@")
}
