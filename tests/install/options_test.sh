#!/usr/bin/env bash
# A build with tests, benchmarks and fuzzing off needs none of their packages: it configures and
# generates with GoogleTest and Google Benchmark hidden, and nothing in it names them. Without the
# desktop build it needs no X11, FreeType, fontconfig or libpng either.
#   options_test.sh SOURCE_DIR C_COMPILER CXX_COMPILER
set -uo pipefail
source=$1 cc=$2 cxx=$3
work=$(mktemp -d /tmp/vanto_options_XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
hidden_tests=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
hidden_desktop=(-DCMAKE_DISABLE_FIND_PACKAGE_X11=ON -DCMAKE_DISABLE_FIND_PACKAGE_Freetype=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_Fontconfig=ON -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON)

# configure NAME CMAKE_ARGUMENT...
configure() {
  local name=$1 dir=$work/$1
  shift
  if ! cmake -S "$source" -B "$dir" -G Ninja -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
      -DVANTO_BUILD_TESTS=OFF -DVANTO_BUILD_BENCH=OFF -DVANTO_BUILD_FUZZ=OFF "$@" >"$dir.log" 2>&1; then
    cat "$dir.log"
    echo "FAIL: configure $name"
    failures=$((failures + 1))
    return 1
  fi
}
# check_absent NAME WORD...: build.ninja of that configuration names none of the words.
check_absent() {
  local name=$1 dir=$work/$1 word
  shift
  for word in "$@"; do
    if grep -qi -- "$word" "$dir/build.ninja"; then
      echo "FAIL: the build in $name names $word"
      failures=$((failures + 1))
    fi
  done
}

if configure programs "${hidden_tests[@]}"; then
  check_absent programs gtest libbenchmark
  grep -q '^build bin/VANTOwin:' "$work/programs/build.ninja" || { echo "FAIL: no VANTOwin"; failures=$((failures + 1)); }
fi
if configure terminal "${hidden_tests[@]}" "${hidden_desktop[@]}" -DVANTO_BUILD_DESKTOP=OFF; then
  check_absent terminal gtest libbenchmark libX11 freetype fontconfig libpng '^build bin/VANTOwin:'
  grep -q '^build bin/VANTOdos:' "$work/terminal/build.ninja" || { echo "FAIL: no VANTOdos"; failures=$((failures + 1)); }
fi
[ "$failures" -eq 0 ] && echo "the program-only configurations need no test packages"
exit $((failures > 0))
