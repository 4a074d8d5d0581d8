#!/usr/bin/env bash
# Builds the game (not the tests) and starts it in a window. Extra arguments go to the game.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/build.sh" --game
exec "$top/build/wordlamp" "$@"
