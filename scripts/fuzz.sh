#!/usr/bin/env bash
# scripts/fuzz.sh DOOR [SECONDS [libFuzzer's arguments]]
#
# Builds the fuzzer in build-fuzz/ and runs it on one of the doors of tests/fuzz/doors/doors.h, for
# ten minutes unless told otherwise. It goes on from the inputs that earlier runs have gathered.
#
# A finding is left in build-fuzz/findings/, and `build-fuzz/bin/fuzzer --door=DOOR FILE` repeats
# it. Once it is mended, cut the input down and keep it in tests/fuzz/inputs/DOOR/.
set -euo pipefail
cd "$(dirname "$0")/.."
door=${1:?usage: scripts/fuzz.sh DOOR [SECONDS]}
seconds=${2:-600}
shift $(($# < 2 ? $# : 2))

scripts/install_packages.sh build test fuzz
[ -f build-fuzz/build.ninja ] ||
  CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DZEM_TESTS=ON -DZEM_SANITIZE=ON -DZEM_FUZZ=ON
cmake --build build-fuzz --target fuzzer

corpus=build-fuzz/corpus/$door
mkdir -p "$corpus" build-fuzz/findings "tests/fuzz/inputs/$door"
build-fuzz/bin/fuzzer --door="$door" --seeds="$corpus"

# The words of the door are the texts in the tables that read it.
case $door in
  line | program | editor) tables=(src/compiler) ;;
  settings) tables=(src/ide/settings.cpp src/platform/dos/comm*.cpp) ;;
  *) tables=(src/platform/kernel/modules.cpp) ;;
esac
grep -rhoE '"[A-Z_][A-Za-z0-9_$?({ :]*"' "${tables[@]}" | sort -u >"$corpus.dict"

# Each input gets a folder of its own, which is quickest in memory.
TMPDIR=$(mktemp -d -p /dev/shm)
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT

# Global state lives as long as the process, so the search for leaks after each input finds none.
build-fuzz/bin/fuzzer --door="$door" -max_total_time="$seconds" -max_len=4096 -timeout=30 \
  -rss_limit_mb=3000 -detect_leaks=0 -reload=0 -entropic=0 -close_fd_mask=2 -print_final_stats=1 -dict="$corpus.dict" \
  -artifact_prefix="build-fuzz/findings/$door-" "$@" "$corpus" "tests/fuzz/inputs/$door"
