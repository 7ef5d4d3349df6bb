#!/usr/bin/env bash
# Builds the host-level tests with ThreadSanitizer into build-tsan and runs the state
# tests, in which a host thread loads, saves and prepares while the plug-in's message
# thread runs its timers and parameter flushes and the audio thread plays. The plug-in's
# .so is instrumented too, so the tests check the plug-in, not only the harness.
#
#   bash scripts/tsan.sh                                # the tests above, a few hundred loads each
#   QO_STATE_STRESS_LOADS=20000 bash scripts/tsan.sh    # the long run: tens of thousands of loads
#   bash scripts/tsan.sh -R HostState                   # extra arguments go to ctest
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${QO_TSAN_BUILD_DIR:-build-tsan}"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQO_TSAN=ON \
  -DQO_BUILD_TESTS=ON -DQO_BUILD_BENCHMARKS=OFF "${launcher[@]}"
cmake --build "$build_dir" -j "${QO_JOBS:-$(nproc)}" --target qo_host_tests

# The first race stops the run; races inside JUCE's own VST3 code are suppressed by name.
# The longest history keeps the earlier access's stack, which the suppressions match too.
# Options given in TSAN_OPTIONS come last and win.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:history_size=7:suppressions='$PWD/scripts/tsan.supp' ${TSAN_OPTIONS:-}"
cd "$build_dir"
runner=()
if command -v xvfb-run >/dev/null; then
  runner=(xvfb-run -a -s "-screen 0 1920x1080x24")
fi
if [ "$#" -eq 0 ]; then
  # The unit tests are not registered in this build (their allocation counter replaces
  # malloc and operator new, which ThreadSanitizer's start-up does not survive): the
  # host-level tests carry the threading checks here.
  set -- -R 'HostState\.'
fi
"${runner[@]}" ctest --output-on-failure --timeout 3600 "$@"
