# Sourced by the comparison scripts. measure COMMAND...: runs it $runs times with its output in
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

# run NAME COMMAND...: measures the command and keeps its figures in the caller's associative
# arrays wall and rss under NAME, and NAME in the array names (the order of the table).
run() {
  local name=$1
  shift
  names+=("$name")
  read -r wall["$name"] rss["$name"] < <(measure "$@")
}
