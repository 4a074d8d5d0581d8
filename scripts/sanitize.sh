#!/usr/bin/env bash
# The unit and scene tests built with AddressSanitizer and UndefinedBehaviorSanitizer (clang), in
# build-san/, with the fuzz targets, each of which runs a few seconds from its seed corpus. Any
# sanitizer report (a leak included) fails its test. --build-only stops after the build.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-san"
jobs="${WORDLAMP_JOBS:-$(nproc)}"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
  -DCMAKE_CXX_COMPILER=clang++-14 -DWORDLAMP_SANITIZE=ON -DWORDLAMP_FUZZ=ON -DWORDLAMP_BUILD_BENCH=OFF \
  -DWORDLAMP_BUILD_CONTENT=OFF >/dev/null
cmake --build "$build" -j "$jobs"
[ "${1:-}" = "--build-only" ] && exit 0
# The shipped content comes from the normal build, when there is one.
[ -d "$top/build/assets" ] && ln -sfn "$top/build/assets" "$build/assets"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
# The seed sweeps over the shipped packs ran in full in the plain build; here a few seeds a level
# show memory faults, and the full sweeps would take most of an hour under the sanitizers.
export WL_LAYOUT_SWEEP_SEEDS=20 WL_CLEAN_SWEEP_SEEDS=5 WL_SOUND_GRID_SEEDS=1
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
# The checks of files and scripts that compile nothing ran in the plain build already.
ctest --output-on-failure -j "$jobs" -E '^(desktop-entry|setup-without-root)$'
