#!/usr/bin/env bash
# Runs clang-tidy over src/, or over the given files and folders.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_packages.sh build tidy
cmake -S . -B build-tidy -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
[ $# -gt 0 ] || set -- src
find "$@" -name '*.cpp' -print0 |
  xargs -0 -P "$(nproc)" -n 4 clang-tidy -p build-tidy --quiet 2>&1 |
  { ! grep -v 'warnings\? generated'; }
