#!/usr/bin/env bash
# TMARKSRT against GNU sort with the same ordering, on reproducible inputs:
# for each input, TMARKSRT's wall time and peak resident memory as ratios
# to `LC_ALL=C sort -s` run twice, with the same memory budget
# (-S 640K --parallel=1) and with its defaults. Outputs are compared too.
#
# usage: bench/compare_with_gnu_sort.sh [--quick] [--program PATH] [--work DIR]
#   --quick    leaves out the 1 GB input
#   --program  the TMARKSRT to measure (default: built here in build-bench)
#   --work     where inputs, outputs and merge files go (default: a new
#              temporary directory, removed at the end); inputs already
#              there are reused
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
quick=0
program=""
work=""
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) quick=1 ;;
    --program) program=$(realpath "$2"); shift ;;
    --work) work="$2"; shift ;;
    *) sed -n '2,/^set /p' "$0" | sed '$d'; exit 2 ;;
  esac
  shift
done

if [ -z "$program" ]; then
  cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTIDEMARK_TESTS=OFF >/dev/null
  cmake --build "$root/build-bench" --target TMARKSRT >/dev/null
  program="$root/build-bench/TMARKSRT"
fi
if [ -z "$work" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work/tmp"
cd "$work"
# Merge files of both programs go to the same disk.
export TMP="$work/tmp" TMPDIR="$work/tmp"
unset VLTMP TEMP

make_input() {  # name kind size
  [ -s "$1" ] || python3 "$here/make_inputs.py" "$2" "$3" "$1"
}
make_input a-100M.txt lines 100000000
make_input a-lf-100M.txt lf-lines 100000000
make_input b-csv.txt csv 1000000
make_input c-10M.txt lines 10000000
if [ ! -s d-sorted-twice.txt ]; then
  make_input d-half.txt lines 50000000
  LC_ALL=C sort -s d-half.txt -o d-half-sorted.txt
  cat d-half-sorted.txt d-half-sorted.txt > d-sorted-twice.txt
  rm -f d-half.txt d-half-sorted.txt
fi
[ "$quick" = 1 ] || make_input e-1G.txt lines 1000000000

# name, input, TMARKSRT keys, GNU sort keys
cases=(
  "a|a-100M.txt||"
  "a-lf|a-lf-100M.txt||"
  "b|b-csv.txt|/D /3. /-1.|-t, -k3,3 -k1,1r"
  "c|c-10M.txt||"
  "d|d-sorted-twice.txt||"
)
[ "$quick" = 1 ] || cases+=("e|e-1G.txt||")

measure() {  # output-file command...: prints "seconds kilobytes"
  local out="$1"; shift
  rm -f "$out"
  sync
  /usr/bin/time -f "%e %M" -o time.txt "$@" >/dev/null 2>stderr.txt
  cat time.txt
}

# Times in seconds, peak memory in MiB; ratios are TMARKSRT's over GNU sort's.
printf '%-5s %7s | %7s %6s | %7s %6s | %7s %6s | %6s %6s | %6s %6s | %s\n' \
  input MB ours MiB 640K MiB dflt MiB t/640K m/640K t/dflt m/dflt output
declare -A seconds
for entry in "${cases[@]}"; do
  IFS='|' read -r name input ours theirs <<<"$entry"
  # shellcheck disable=SC2086
  read -r t_ours m_ours < <(measure out-ours.txt "$program" "$input" out-ours.txt $ours)
  # shellcheck disable=SC2086
  read -r t_small m_small < <(LC_ALL=C measure out-small.txt sort -s $theirs -S 640K --parallel=1 \
    -o out-small.txt "$input")
  # shellcheck disable=SC2086
  read -r t_default m_default < <(LC_ALL=C measure out-default.txt sort -s $theirs \
    -o out-default.txt "$input")
  same=same
  cmp -s out-ours.txt out-small.txt || same=DIFFERENT
  cmp -s out-small.txt out-default.txt || same="$same (GNU runs differ)"
  seconds[$name]=$t_ours
  awk -v n="$name" -v size="$(stat -c %s "$input")" -v to="$t_ours" -v mo="$m_ours" \
    -v ts="$t_small" -v ms="$m_small" -v td="$t_default" -v md="$m_default" -v same="$same" \
    'function r(x, y) { return y > 0 ? sprintf("%.2f", x / y) : "-" }
     BEGIN { printf "%-5s %7.1f | %7.2f %6.1f | %7.2f %6.1f | %7.2f %6.1f | %6s %6s | %6s %6s | %s\n",
       n, size / 1e6, to, mo / 1024, ts, ms / 1024, td, md / 1024,
       r(to, ts), r(mo, ms), r(to, td), r(mo, md), same }'
done
rm -f out-ours.txt out-small.txt out-default.txt
if [ -n "${seconds[a]:-}" ] && [ -n "${seconds[d]:-}" ]; then
  awk -v a="${seconds[a]}" -v d="${seconds[d]}" \
    -v sa="$(stat -c %s a-100M.txt)" -v sd="$(stat -c %s d-sorted-twice.txt)" \
    'BEGIN { printf "d against a scaled to its size: %.2f\n", d / (a * sd / sa) }'
fi
