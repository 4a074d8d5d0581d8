#!/usr/bin/env bash
# Installs what is missing, then configures (the first time) and builds everything into build/.
# A build with nothing changed does no work; CMake re-runs by itself when its files change.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup.sh"
if [ ! -f "$top/build/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$top/build" -j "$(nproc)"
