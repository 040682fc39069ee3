#!/usr/bin/env bash
# Builds the fuzz targets with Clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each one for SECONDS (60 unless
# given) from its seed corpus in fuzz/corpus/<target>/. New inputs go to a
# scratch directory, never into the repository. A crash, a leak, a hang or
# a failed check stops the target; the input that did it is printed here
# as base64 (decode it into a file and give that file to the target to
# replay it) and kept under build/fuzz/findings/. Exits 1 after any finding.
#
#   fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(sort_arguments sort_records generator_config display_codes)
fi
werror=OFF
if [ "${CI:-}" = "true" ]; then
  werror=ON
fi
# A single input that runs this long is a hang.
input_timeout_seconds=10

build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DTIDEMARK_FUZZ=ON -DTIDEMARK_TESTS=OFF \
  -DTIDEMARK_WERROR="$werror" >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" \
  --target "${targets[@]/%/_fuzzer}"

findings=$build/findings
mkdir -p "$findings"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tidemark-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

failed=0
for target in "${targets[@]}"; do
  echo "== $target: $seconds s"
  mkdir -p "$scratch/$target"
  rm -f "$findings/$target"-*
  status=0
  UBSAN_OPTIONS=print_stacktrace=1 "$build/${target}_fuzzer" \
    -max_total_time="$seconds" -timeout="$input_timeout_seconds" -print_final_stats=1 \
    -artifact_prefix="$findings/$target-" \
    "$scratch/$target" "fuzz/corpus/$target" >"$scratch/$target.log" 2>&1 || status=$?
  grep -E "^(stat::number_of_executed_units|stat::new_units_added|Done)" "$scratch/$target.log" || true
  if [ "$status" -ne 0 ]; then
    failed=1
    tail -n 80 "$scratch/$target.log"
    for artifact in "$findings/$target"-*; do
      [ -f "$artifact" ] || continue
      echo "FAIL: $target: reproducer $(basename "$artifact") (base64):"
      base64 -w 0 "$artifact"
      echo
    done
  fi
done
exit "$failed"
