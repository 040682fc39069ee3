#!/bin/sh
# Builds the Debian package of a build tree, lists it and unpacks it into a
# scratch root, and checks that the three programs and their manual pages
# are there, that the pages format without warnings (groff and man-db are
# needed) and that the unpacked viewer runs.
#
# Usage: package_test.sh CPACK BUILD_DIR. Exits 77 (skipped) when
# dpkg-deb is not installed.
set -eu

cpack=$1
build_dir=$2

if ! command -v dpkg-deb >/dev/null 2>&1; then
  echo "dpkg-deb is not installed: skipped"
  exit 77
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

if ! "$cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch/out" \
    >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  echo "FAIL: cpack -G DEB"
  exit 1
fi

set -- "$scratch"/out/*.deb
if [ "$#" -ne 1 ] || [ ! -f "$1" ]; then
  echo "FAIL: expected one .deb, found: $*"
  exit 1
fi
deb=$1

dpkg-deb -c "$deb" >"$scratch/contents"
dpkg-deb -f "$deb" Package Version Maintainer Depends
dpkg -x "$deb" "$scratch/root"

failed=0
for file in usr/bin/TIDEMARK usr/bin/TMARKSRT usr/bin/tmview \
            usr/share/man/man1/TIDEMARK.1 usr/share/man/man1/TMARKSRT.1 \
            usr/share/man/man1/tmview.1; do
  if ! grep -q " \./$file\$" "$scratch/contents"; then
    echo "FAIL: $file is not listed in the package"
    failed=1
  fi
  if [ ! -s "$scratch/root/$file" ]; then
    echo "FAIL: $file is not in the unpacked root"
    failed=1
  fi
done
for program in TIDEMARK TMARKSRT tmview; do
  if [ ! -x "$scratch/root/usr/bin/$program" ]; then
    echo "FAIL: usr/bin/$program is not executable"
    failed=1
  fi
done

# Nothing outside /usr: a package that writes elsewhere would surprise.
if grep -v " \./usr/" "$scratch/contents" | grep -v " \./\$" | grep -q .; then
  echo "FAIL: files outside /usr:"
  grep -v " \./usr/" "$scratch/contents" | grep -v " \./\$"
  failed=1
fi

# The manual pages as installed: groff without a single warning, and man
# shows each one.
for page in TIDEMARK TMARKSRT tmview; do
  file=$scratch/root/usr/share/man/man1/$page.1
  warnings=$(groff -ww -z -man "$file" 2>&1) || warnings="groff failed: $warnings"
  if [ -n "$warnings" ]; then
    echo "FAIL: groff on $page.1: $warnings"
    failed=1
  fi
  shown=$(MANWIDTH=80 man --warnings -l "$file" 2>"$scratch/man.err") || true
  if [ -s "$scratch/man.err" ] || ! printf '%s\n' "$shown" | grep -q "^NAME"; then
    echo "FAIL: man -l $page.1:"
    cat "$scratch/man.err"
    failed=1
  fi
done

usage=$("$scratch/root/usr/bin/tmview" --help)
case $usage in
  "Usage: tmview"*) ;;
  *) echo "FAIL: the unpacked tmview printed: $usage"; failed=1 ;;
esac

cat "$scratch/contents"
exit "$failed"
