#!/usr/bin/env bash
# Builds the help benchmark in the Release build and prints the figures and both ratios.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target help_expansion_bench >/dev/null
exec build/bench/help_expansion_bench "$@"
