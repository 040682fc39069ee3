#!/usr/bin/env bash
# Builds both programs and runs TIDEMARK on a scratch copy of the sample
# board in examples/board/: once as configured in TMARK.CFG (one listing),
# once with TMARK-SEPARATE.CFG (sorted by number, numbers on the right,
# three columns, and one more file per network). The board itself is never
# written to. Prints where the listings are.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/ensure-packages.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIDEMARK_TESTS=OFF >/dev/null
cmake --build build/release --target TIDEMARK TMARKSRT tmview

bin="$PWD/build/release"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tidemark-sample.XXXXXX")

run_board() {
  local config=$1 dir=$2
  mkdir -p "$dir"
  cp examples/board/CONFS.DAT "$dir/"
  cp "examples/board/$config" "$dir/TMARK.CFG"
  local status=0
  (cd "$dir" && "$bin/TIDEMARK" </dev/null) || status=$?
  if [ "$status" -ne 0 ]; then
    echo "TIDEMARK ended with exit code $status in $dir" >&2
    exit 1
  fi
}

run_board TMARK.CFG "$scratch/board"
run_board TMARK-SEPARATE.CFG "$scratch/separate"

echo
echo "The listing:                 $scratch/board/CONFLIST.BBS"
echo "Sorted by number, with one file per network:"
for file in "$scratch"/separate/*; do
  case "$(basename "$file")" in
    CONFS.DAT | TMARK.CFG | TMARK.LCK) ;;
    *) echo "                             $file" ;;
  esac
done
echo
echo "See a listing as the board's callers do:"
echo "  $bin/tmview $scratch/board/CONFLIST.BBS"
