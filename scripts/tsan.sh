#!/usr/bin/env bash
# Builds the tests with ThreadSanitizer into build-tsan and runs the tests in which other
# threads meet the audio thread and the message thread: state loads and saves from a
# host thread, the audio thread's lock and allocation rules. The plug-in's .so is
# instrumented too, so the host-level tests check the plug-in, not only the harness.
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
cmake --build "$build_dir" -j "${QO_JOBS:-$(nproc)}" --target qo_unit_tests qo_host_tests

export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"
cd "$build_dir"
runner=()
if command -v xvfb-run >/dev/null; then
  runner=(xvfb-run -a -s "-screen 0 1920x1080x24")
fi
if [ "$#" -eq 0 ]; then
  set -- -R 'StateLoadThreads|AudioThread|HostState\.'
fi
"${runner[@]}" ctest --output-on-failure --timeout 3600 "$@"
