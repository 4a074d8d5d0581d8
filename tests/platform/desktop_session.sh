#!/usr/bin/env bash
# Runs the platform tests that need a desktop session: a private session bus, a virtual X display
# and the dunst notification service, all gone when the test ends. Skipped (77) without the tools.
set -euo pipefail
bin=$1
for tool in xvfb-run dbus-run-session dunst dunstctl gdbus; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
export XDG_RUNTIME_DIR=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
xvfb-run -a dbus-run-session -- bash -c '
  dunst >/dev/null 2>&1 &
  service=$!
  trap "kill $service 2>/dev/null" EXIT
  for i in $(seq 50); do dunstctl count displayed >/dev/null 2>&1 && break; sleep 0.1; done
  WORDLAMP_TEST_SESSION_BUS=1 "$0" --gtest_filter="DesktopSession*"
' "$bin" 2> >(grep -v "fd limit" >&2)
