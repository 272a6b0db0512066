#!/usr/bin/env bash
# Builds the optimised executables into build/bin. Arguments name other targets to build instead.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install_packages.sh build
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja
cmake --build build --target "${@:-all}"
