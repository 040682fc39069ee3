#!/usr/bin/env bash
# A whole TIDEMARK run on a board of 10,000 conferences over 20 networks:
# extraction, record creation, the sort program, and 20 listing passes over
# the 10,000 records. TMARKSRT must sit beside TIDEMARK.
#
# usage: bench/generator_bench.sh [path/to/TIDEMARK] [conferences] [networks]
set -euo pipefail

program=$(realpath "${1:-build/TIDEMARK}")
conferences=${2:-10000}
networks=${3:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The definition file: 33 lines per conference, the name first.
awk -v n="$conferences" 'BEGIN { srand(5); for (i = 0; i < n; i++) {
    len = 4 + int(rand() * 10); s = "";
    for (j = 0; j < len; j++) s = s sprintf("%c", 97 + int(rand() * 26));
    printf "Topic %s %d\r\n", s, i;
    for (j = 1; j < 33; j++) printf "%d\r\n", j } }' > CONFS.DAT

# Networks N01 to N20, each taking an equal share of the numbers; every
# third network restricted.
awk -v n="$conferences" -v k="$networks" 'BEGIN {
    printf "Bench Board\r\nreserved\r\nreserved\r\n";
    printf "SORT=A\r\nNUMCOL=LEFT\r\nINPUT=CONFS.DAT\r\nOUTPUT=LIST.BBS\r\n";
    share = int((n + k - 1) / k);
    for (i = 1; i <= k; i++) printf "NDESC=N%02d:NETWORK %d\r\n", i, i;
    for (i = 1; i <= k; i++)
      printf "NETCONF=N%02d:%d:%d:%s\r\n", i, (i - 1) * share, i * share - 1, (i % 3 ? "P" : "R");
  }' > TMARK.CFG

run="'$program' </dev/null >transcript.txt 2>&1"
if command -v hyperfine >/dev/null; then
  hyperfine --warmup 1 "$run"
else
  for attempt in 1 2 3; do
    /usr/bin/time -f "run $attempt: %e s elapsed, %M KB peak" sh -c "$run"
  done
fi
ls -l LIST.BBS
grep -c '@CLS@' LIST.BBS | sed 's/^/pages: /'
