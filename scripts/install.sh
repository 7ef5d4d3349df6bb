#!/usr/bin/env bash
# Installs the dependencies, builds the plug-in and copies the bundle to ~/.vst3.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh -DQO_BUILD_TESTS=OFF -DQO_BUILD_BENCHMARKS=OFF
cmake --install "${QO_BUILD_DIR:-build}"
