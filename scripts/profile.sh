#!/usr/bin/env bash
# Runs one benchmark under perf (callgrind where perf is missing or not permitted) and
# prints the functions that take the most time, so the next person sees where it goes.
#   bash scripts/profile.sh 'ProcessorByFilterType/type:0/block:128'   # a regex, as --benchmark_filter
#   TOP=40 bash scripts/profile.sh ModRack/full:1/block:32
# Profiles the Release build: perf names the functions from the symbol table alone.
set -euo pipefail
cd "$(dirname "$0")/.."
filter="${1:?usage: scripts/profile.sh BENCHMARK_REGEX}"
top="${TOP:-25}"
build_dir="${QO_BUILD_DIR:-build}"
# the build a user installs: profile-guided, as scripts/build.sh makes it
QO_BUILD_DIR="$build_dir" bash scripts/build.sh -DQO_BUILD_BENCHMARKS=ON >/dev/null
bench=("$build_dir/bench/qo_benchmarks" "--benchmark_filter=$filter" --benchmark_min_time=1)

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
if command -v perf >/dev/null && perf record -q -o "$out/probe.data" -- true >/dev/null 2>&1; then
  perf record -q -F 2000 -g -o "$out/perf.data" -- "${bench[@]}" >/dev/null
  # self time per function, the JUCE and libm ones included
  perf report -i "$out/perf.data" --no-children --stdio --sort symbol --percent-limit 0.5 2>/dev/null \
    | grep -E '^ +[0-9]' | head -n "$top"
else
  valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" "${bench[@]}" --benchmark_min_time=0.05 >/dev/null 2>&1
  callgrind_annotate "$out/callgrind.out" 2>/dev/null | grep -E '^ *[0-9,]+ +\(' | head -n "$top"
fi
