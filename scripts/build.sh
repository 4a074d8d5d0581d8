#!/usr/bin/env bash
# Installs what is missing, configures build/ (RelWithDebInfo) the first time, then builds.
#   build.sh          everything: the game, the tools, the content, the tests and the benchmarks
#                     (a tree configured without tests or benchmarks gets them turned on)
#   build.sh --game   only the game, wordlamp-tool and the content; a new tree is configured
#                     without tests and benchmarks, so none of their packages is needed
# A build with nothing changed does no work; CMake re-runs by itself when its files change.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"
jobs=$(nproc)
case "${1:-}" in
  --game)
    bash "$top/scripts/setup.sh"
    if [ ! -f "$build/CMakeCache.txt" ]; then
      cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWORDLAMP_BUILD_TESTS=OFF \
        -DWORDLAMP_BUILD_BENCH=OFF
    fi
    cmake --build "$build" -j "$jobs" --target wordlamp wordlamp-tool content desktop-files
    ;;
  "")
    bash "$top/scripts/setup.sh" --test
    on() { grep -qE "^$1:BOOL=(ON|TRUE|YES|1)$" "$build/CMakeCache.txt"; }
    if [ ! -f "$build/CMakeCache.txt" ]; then
      cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    elif ! on WORDLAMP_BUILD_TESTS || ! on WORDLAMP_BUILD_BENCH; then
      echo "build: turning the tests and benchmarks on in $build"
      cmake -S "$top" -B "$build" -DWORDLAMP_BUILD_TESTS=ON -DWORDLAMP_BUILD_BENCH=ON
    fi
    cmake --build "$build" -j "$jobs"
    ;;
  *) echo "usage: build.sh [--game]" >&2; exit 2 ;;
esac
