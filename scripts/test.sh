#!/usr/bin/env bash
# Builds everything and runs every test: the unit and scene tests, the content check, a headless
# run of the real binary and, outside CI, a start of the game window under Xvfb.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/build.sh"
bash "$top/scripts/smoke.sh"
cd "$top/build"
ctest --output-on-failure -j "$(nproc)"
