#!/usr/bin/env bash
# Builds both programs and runs the sort utility's help screen.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/ensure-packages.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIDEMARK_TESTS=OFF >/dev/null
cmake --build build/release

status=0
build/release/TMARKSRT /? || status=$?
# The help screen ends with exit code 1 by design.
if [ "$status" -ne 1 ]; then
  echo "TMARKSRT /? ended with exit code $status (expected 1)" >&2
  exit 1
fi
