#!/bin/sh
# Builds the Debian package of a build tree and holds it to Debian's own
# checker, lintian: no error and no warning (a tag that must stay would be
# overridden, with its reason, in an overrides file the package installs
# under usr/share/lintian/overrides/, where lintian reads it). Then installs it with dpkg
# into a scratch root, checks the files a sysop needs (the programs, their
# compressed manual pages, the copyright, changelog and sample board), runs
# each installed program's --version from there, formats the manual pages
# without a warning, and removes the package again without a trace.
#
# Usage: package_test.sh CPACK BUILD_DIR. Exits 77 (skipped)
# when dpkg-deb, dpkg-shlibdeps or lintian is not installed, except with
# CI=true, where that is a failure.
set -eu

cpack=$1
build_dir=$2

for tool in dpkg-deb dpkg-shlibdeps lintian; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    if [ "${CI:-}" = "true" ]; then
      echo "FAIL: $tool is not installed (scripts/ensure-packages.sh installs it)"
      exit 1
    fi
    echo "$tool is not installed: package test skipped"
    exit 77
  fi
done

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
version=$(dpkg-deb -f "$deb" Version)
dpkg-deb -f "$deb" Package Version Section Depends
failed=0

# Information and pedantic notes are shown; errors and warnings fail.
if ! lintian --display-info --pedantic "$deb" >"$scratch/lintian.txt" 2>"$scratch/lintian.err"; then
  cat "$scratch/lintian.err"
fi
cat "$scratch/lintian.txt"
if grep -q "^[EW]: " "$scratch/lintian.txt"; then
  echo "FAIL: lintian reports errors or warnings"
  failed=1
fi
if [ ! -s "$scratch/lintian.txt" ] && grep -qv "root privileges" "$scratch/lintian.err"; then
  echo "FAIL: lintian did not run"
  failed=1
fi

# A real installation with dpkg, into a root of its own: the libraries
# the package depends on are the system's, so dependencies are not
# checked there.
root=$scratch/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates"
: >"$admin/status"
dpkg_root() {
  dpkg --root="$root" --admindir="$admin" --force-not-root --force-depends \
    --force-script-chrootless --log=/dev/null "$@"
}
if ! dpkg_root -i "$deb" >"$scratch/dpkg.log" 2>&1; then
  cat "$scratch/dpkg.log"
  echo "FAIL: dpkg -i into the scratch root"
  exit 1
fi

for file in usr/bin/TIDEMARK usr/bin/TMARKSRT usr/bin/tmview \
            usr/share/man/man1/TIDEMARK.1.gz usr/share/man/man1/TMARKSRT.1.gz \
            usr/share/man/man1/tmview.1.gz \
            usr/share/doc/tidemark/copyright usr/share/doc/tidemark/changelog.gz \
            usr/share/doc/tidemark/examples/board/TMARK.CFG \
            usr/share/doc/tidemark/examples/board/CONFS.DAT; do
  if [ ! -s "$root/$file" ]; then
    echo "FAIL: $file is not installed"
    failed=1
  fi
done

# Nothing outside /usr: a package that writes elsewhere would surprise.
dpkg-deb -c "$deb" >"$scratch/contents"
if grep -v " \./usr/" "$scratch/contents" | grep -v " \./\$" | grep -q .; then
  echo "FAIL: files outside /usr:"
  grep -v " \./usr/" "$scratch/contents" | grep -v " \./\$"
  failed=1
fi

# Each installed program says its name and the package's version; run in
# the scratch directory, where a program that took --version for something
# else could write nothing that matters.
for program in TIDEMARK TMARKSRT tmview; do
  shown=$(cd "$scratch" && "$root/usr/bin/$program" --version 2>&1 </dev/null) || true
  if [ "$shown" != "$program $version" ]; then
    echo "FAIL: the installed $program --version printed: $shown"
    failed=1
  fi
done

usage=$("$root/usr/bin/tmview" --help 2>&1) || true
case $usage in
  "Usage: tmview"*) ;;
  *) echo "FAIL: the installed tmview --help printed: $usage"; failed=1 ;;
esac

# The manual pages as installed: groff without a single warning, man shows
# each one, and TIDEMARK's names where the sample board went.
for page in TIDEMARK TMARKSRT tmview; do
  file=$root/usr/share/man/man1/$page.1.gz
  warnings=$(gzip -dc "$file" | groff -ww -z -man 2>&1) || warnings="groff failed: $warnings"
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
if ! gzip -dc "$root/usr/share/man/man1/TIDEMARK.1.gz" |
    grep -q "/usr/share/doc/tidemark/examples/board/"; then
  echo "FAIL: TIDEMARK.1 does not say where the sample board is"
  failed=1
fi

# Removed again, nothing of it stays.
if ! dpkg_root --purge tidemark >"$scratch/dpkg.log" 2>&1; then
  cat "$scratch/dpkg.log"
  echo "FAIL: dpkg --purge from the scratch root"
  failed=1
fi
left=$(find "$root/usr" ! -type d 2>/dev/null || true)
if [ -n "$left" ]; then
  echo "FAIL: left after removal: $left"
  failed=1
fi

exit "$failed"
