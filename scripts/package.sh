#!/usr/bin/env bash
# Makes the Debian package of the game from an existing build and prints its path. The build is
# brought up to date first (no work when nothing changed), then CPack packs what
# `cmake --install` would install, under /usr.
# Usage: package.sh [-B BUILD_DIR] [OUTPUT_DIR]   (defaults: build/ and build/packages/)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build
if [ "${1:-}" = "-B" ]; then
  [ $# -ge 2 ] || { echo "package: -B needs a build folder" >&2; exit 2; }
  build=$2
  shift 2
fi
out=${1:-$build/packages}
if [ ! -f "$build/CMakeCache.txt" ]; then
  if [ "$build" != "$top/build" ]; then
    echo "package: $build is not a configured build folder" >&2
    exit 1
  fi
  bash "$top/scripts/build.sh" --game
else
  cmake --build "$build" -j "$(nproc)" > /dev/null
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)
log=$(mktemp)
trap 'rm -f "$log"; rm -rf "$out/_CPack_Packages"' EXIT
# The texts' folders carry their languages' names (Español, 日本語): the archiver reads names in
# the locale's encoding, and a shell without one (a bare root, `env -i`) would refuse them.
if ! LC_ALL=C.UTF-8 cpack --config "$build/CPackConfig.cmake" -B "$out" > "$log" 2>&1; then
  cat "$log" >&2
  echo "package: cpack failed" >&2
  exit 1
fi
deb=$(sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$log")
[ -n "$deb" ] && [ -f "$deb" ] || { cat "$log" >&2; echo "package: cpack named no package" >&2; exit 1; }
echo "$deb"
