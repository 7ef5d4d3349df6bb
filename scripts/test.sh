#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test under CTest
# (editor tests need a display: Xvfb provides one).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh -DQO_BUILD_TESTS=ON -DQO_BUILD_BENCHMARKS=ON
cd "${QO_BUILD_DIR:-build}"
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j "$(nproc)" --timeout 900
