#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan
# and runs the unit and host-level tests there. The plug-in's .so is instrumented too, so
# the host tests can load it into the instrumented test binary.
# Extra arguments go to ctest (e.g. -R HostStress).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${QO_ASAN_BUILD_DIR:-build-asan}"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQO_SANITIZE=ON \
  -DQO_BUILD_TESTS=ON -DQO_BUILD_BENCHMARKS=OFF "${launcher[@]}"
cmake --build "$build_dir" -j "$(nproc)"

# Leak checks stay off: JUCE's singletons and the host's plug-in module outlive main().
# Faults inside JUCE's own code are suppressed by name. Options given in ASAN_OPTIONS come
# last and win.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:suppressions='$PWD/scripts/asan.supp' ${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$build_dir"
runner=()
if command -v xvfb-run >/dev/null; then
  runner=(xvfb-run -a -s "-screen 0 1920x1080x24")
fi
"${runner[@]}" ctest --output-on-failure -j "$(nproc)" --timeout 1800 "$@"
