#!/usr/bin/env bash
# Installs what building and the tests need (scripts/packages.txt and packages-test.txt), builds
# everything (turning the tests and benchmarks on in a build/ that play.sh configured without
# them) and runs every test: the unit and scene tests, the content check, the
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
# The build above made the content: tests that read it fail when it is missing instead of skipping
# (also in the sanitizer run, which reads this build's content).
export WORDLAMP_CONTENT_BUILT=1
ctest --output-on-failure -j "$(nproc)"
# The browser build and its test, when the web toolchain is installed (bash scripts/web.sh
# installs it; the default set-up does not, for its size).
if command -v em++ >/dev/null && command -v chromium-headless-shell >/dev/null &&
  /usr/bin/python3 -c 'import websocket' 2>/dev/null; then
  bash "$top/scripts/web.sh" --test
else
  echo "test: web build and browser test skipped: emscripten, chromium-headless-shell or python3-websocket" \
    "is not installed (bash scripts/web.sh installs them)"
fi
if [ "${WORDLAMP_SKIP_SANITIZE:-}" = 1 ] && [ "${CI:-}" != "true" ]; then
  echo "test: sanitizer run skipped (WORDLAMP_SKIP_SANITIZE=1)"
else
  bash "$top/scripts/sanitize.sh"
fi
