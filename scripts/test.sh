#!/usr/bin/env bash
# Builds everything and runs every test. With CI=true warnings are errors,
# the suite runs a second time under AddressSanitizer and
# UndefinedBehaviorSanitizer, and each fuzz target runs for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/ensure-packages.sh --tests

werror=OFF
if [ "${CI:-}" = "true" ]; then
  werror=ON
fi

jobs=$(nproc 2>/dev/null || echo 2)

run_suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DTIDEMARK_WERROR="$werror" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

run_suite build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo

if [ "${CI:-}" = "true" ]; then
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DTIDEMARK_SANITIZE=ON
  fuzz/run.sh 60
fi
