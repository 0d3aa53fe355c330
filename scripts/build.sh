#!/usr/bin/env bash
# Configures and builds the client in build/ (Ninja, warnings on); BIVORA_BUILD_DIR names another
# folder, and extra arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${BIVORA_BUILD_DIR:-build}"
launcher=()
# CI builds once on a new machine, where filling an empty compiler cache would only add to the cost.
if [ -z "${CI:-}" ] && command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build_dir" -G Ninja "${launcher[@]}" "$@"
cmake --build "$build_dir"
