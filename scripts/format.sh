#!/usr/bin/env bash
# Lays out all C++ sources with clang-format. With --check it only reports what would change.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(-i)
[ "${1:-}" != --check ] || mode=(--dry-run --Werror)
find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 -P "$(nproc)" -n 32 clang-format "${mode[@]}"
