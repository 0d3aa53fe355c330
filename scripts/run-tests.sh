#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite, in build-tests/ with the cheapest
# build (Dev: no optimisation, no debug information). With --sanitize, the suite is built in build-asan/
# under AddressSanitizer and UndefinedBehaviorSanitizer, and any finding fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build-tests
cmake_args=(-DCMAKE_BUILD_TYPE=Dev)
if [ "${1:-}" = "--sanitize" ]; then
    build_dir=build-asan
    cmake_args=(-DBIVORA_SANITIZE=ON)
elif [ $# -gt 0 ]; then
    echo "usage: $0 [--sanitize]" >&2
    exit 2
fi
bash scripts/install-deps.sh
BIVORA_BUILD_DIR="$build_dir" bash scripts/build.sh "${cmake_args[@]}"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
