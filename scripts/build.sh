#!/usr/bin/env bash
# Configures and builds into build/ (Release); extra arguments go to CMake's configure step.
# The audio path is built profile-guided: an instrumented build runs the training workload
# (tools/ProfileTraining.cpp) first, then everything is built with its profile.
# QO_PROFILE_GUIDED=0 builds without a profile.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${QO_BUILD_DIR:-build}"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
configure() {
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" "$@"
}

if [ "${QO_PROFILE_GUIDED:-1}" != 0 ]; then
  configure "$@" -DQO_PROFILE=generate
  cmake --build "$build_dir" -j "$(nproc)" --target qo_profile_training
  # counts from an earlier run would add up with this one's
  rm -rf "$build_dir/profile"
  "$build_dir/qo_profile_training"
  configure "$@" -DQO_PROFILE=use
else
  configure "$@" -DQO_PROFILE=
fi
cmake --build "$build_dir" -j "$(nproc)"
