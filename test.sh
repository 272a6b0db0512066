#!/usr/bin/env bash
# Builds everything and runs the tests; no display is needed. Arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install_packages.sh build test
cmake -S . -B build -G Ninja -DZEM_TESTS=ON >/dev/null
./build.sh
ctest --test-dir build --parallel "$(nproc)" --output-on-failure "$@"
