#!/usr/bin/env bash
# Measures the interpreter against Lua 5.4, then everything else that has a figure to keep.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/install_packages.sh build bench
cmake -S . -B build -G Ninja -DZEM_BENCHMARKS=ON >/dev/null
./build.sh

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
export XDG_CONFIG_HOME=$scratch

"$root/build/bin/compare" "$root/build/bin/run-listing" "$root/bench/programs"
for listing in "$root"/bench/figures/*.lst; do
  printf '\n%s\n' "$(basename "$listing" .lst)"
  "$root/build/bin/run-listing" "$listing" </dev/null | tail -n 8
  twin=${listing%.lst}.lua
  [ ! -f "$twin" ] || lua5.4 "$twin"
done
echo
"$root/build/bin/figures"
echo
xvfb-run -a -s '-screen 0 1280x1024x24 -noreset' "$root/build/bin/editor_start"
