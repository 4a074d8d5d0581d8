#!/usr/bin/env bash
# Builds everything and runs every test: the unit and scene tests, the content check, the
# install, package and desktop-entry checks, a headless run of the real binary and, outside CI,
# a start of the game window under Xvfb. A second build must find nothing to do. Then the unit
# and scene tests again under AddressSanitizer and UndefinedBehaviorSanitizer, with a few seconds
# of every fuzz target (WORDLAMP_SKIP_SANITIZE=1 leaves that out of a quick local run).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/build.sh"
redo=$(cmake --build "$top/build" -j "$(nproc)" 2>&1 | grep -E 'Building|Linking|Generating|Configuring|Re-running' || true)
if [ -n "$redo" ]; then
  printf 'test: a build with nothing changed did work:\n%s\n' "$redo" >&2
  exit 1
fi
bash "$top/scripts/smoke.sh"
cd "$top/build"
ctest --output-on-failure -j "$(nproc)"
if [ "${WORDLAMP_SKIP_SANITIZE:-}" = 1 ] && [ "${CI:-}" != "true" ]; then
  echo "test: sanitizer run skipped (WORDLAMP_SKIP_SANITIZE=1)"
else
  bash "$top/scripts/sanitize.sh"
fi
