#!/usr/bin/env bash
# Sorting time of an already sorted file followed by a copy of itself
# against a random file of the same size. An O(n log n) sort keeps the two
# close; a quadratic partition scheme makes the first one far slower.
#
# usage: bench/sort_engine_bench.sh [path/to/TMARKSRT] [lines]
set -euo pipefail

program=$(realpath "${1:-build/TMARKSRT}")
lines=${2:-400000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Random lines of 12 to 40 printable characters, CR LF ended.
awk -v n="$lines" 'BEGIN { srand(8); for (i = 0; i < n; i++) {
    len = 12 + int(rand() * 29); s = "";
    for (j = 0; j < len; j++) s = s sprintf("%c", 33 + int(rand() * 94));
    printf "%s\r\n", s } }' > random.txt
# The first half of those lines sorted, then the same sorted half again.
head -n $((lines / 2)) random.txt | LC_ALL=C sort > half.txt
cat half.txt half.txt > sorted-twice.txt

ls -l random.txt sorted-twice.txt
if command -v hyperfine >/dev/null; then
  hyperfine --warmup 1 \
    "$program random.txt out-random.txt" \
    "$program sorted-twice.txt out-twice.txt"
else
  for input in random.txt sorted-twice.txt; do
    /usr/bin/time -o timing.txt -f "%e s elapsed, %M KB peak" \
      "$program" "$input" "out-$input" 2>/dev/null
    echo "$input: $(cat timing.txt)"
  done
fi
