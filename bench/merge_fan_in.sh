#!/usr/bin/env bash
# Chooses the merge fan-in cap (kMergeFanInCap in sort/merge_plan.h): sorts
# one large input with the number of merge files open at once held to each
# candidate, and prints the time and the merge passes of each.
#
# The fan-in is the smaller of the cap and what the system allows, so one
# build with a cap out of reach measures every candidate: the open-file
# limit (ulimit -n) of each run leaves exactly that many handles for merge
# files beside the standard streams, the input and the output.
#
# usage: bench/merge_fan_in.sh [--work DIR] [--megabytes N] [candidates...]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
work=""
megabytes=300
while [ $# -gt 0 ]; do
  case "$1" in
    --work) work="$2"; shift 2 ;;
    --megabytes) megabytes="$2"; shift 2 ;;
    -*) sed -n '2,/^set /p' "$0" | sed '$d'; exit 2 ;;
    *) break ;;
  esac
done
candidates=("$@")
[ ${#candidates[@]} -gt 0 ] || candidates=(4 8 12 16 24 32 64 128)

build="$root/build-fan-in"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIDEMARK_TESTS=OFF \
  -DCMAKE_CXX_FLAGS=-DTMARKSRT_FAN_IN_CAP=100000 >/dev/null
cmake --build "$build" --target TMARKSRT >/dev/null
program="$build/TMARKSRT"

if [ -z "$work" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work/tmp"
cd "$work"
export TMP="$work/tmp"
unset VLTMP TEMP
input="fan-in-${megabytes}M.txt"
[ -s "$input" ] || python3 "$here/make_inputs.py" lines $((megabytes * 1000000)) "$input"

# Standard input, output and error, the input file and the output file.
other_handles=5
# CPU seconds (user and system) beside the wall time: on a busy machine
# they show the work done better than the clock does.
printf '%8s %9s %9s %8s %7s\n' fan-in wall cpu passes MiB
for fan_in in "${candidates[@]}"; do
  rm -f out.txt
  sync
  (ulimit -n $((other_handles + fan_in)) &&
    /usr/bin/time -f "%e %U %S %M" -o time.txt "$program" "$input" out.txt /S 2>report.txt)
  read -r seconds user system kilobytes < time.txt
  passes=$(sed -n 's/^ *\([0-9]*\) merge passes\r$/\1/p' report.txt)
  awk -v f="$fan_in" -v s="$seconds" -v u="$user" -v y="$system" -v p="$passes" \
    -v k="$kilobytes" 'BEGIN { printf "%8s %9s %9.2f %8s %7.1f\n", f, s, u + y, p, k / 1024 }'
done
rm -f out.txt report.txt time.txt
