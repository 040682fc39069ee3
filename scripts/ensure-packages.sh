#!/usr/bin/env bash
# Makes sure the Debian packages the build needs are installed: installs the
# missing ones when run as root, otherwise prints the apt-get line and fails.
#
#   ensure-packages.sh          what building the programs needs
#   ensure-packages.sh --tests  also what the whole test suite and CI need
set -euo pipefail

needed=(cmake ninja-build g++ libgtest-dev)
if [ "${1:-}" = "--tests" ]; then
  # groff-base and man-db check the manual pages; python3, chromium and its
  # monospace font (fonts-dejavu-core) check the web page that tmview
  # writes; dpkg-dev and lintian build and check the Debian package;
  # clang-14 and libfuzzer-14-dev build the fuzz targets.
  needed+=(groff-base man-db python3 chromium fonts-dejavu-core dpkg-dev lintian
           clang-14 libfuzzer-14-dev)
fi
missing=()
for package in "${needed[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
