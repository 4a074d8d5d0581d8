#!/usr/bin/env bash
# The game in a browser: builds build-web/ (the page, its script, the WebAssembly and the packed
# assets) with Debian's Emscripten, on the content of the desktop build, then serves it on
# 127.0.0.1 for a try (cross-origin isolated, as its threads need).
#   bash scripts/web.sh            build, then serve on http://127.0.0.1:8080/ (WORDLAMP_WEB_PORT)
#   bash scripts/web.sh --build    only build
#   bash scripts/web.sh --test     build, then play the first level in headless Chromium
# Installs the missing packages of scripts/packages-web.txt first.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-serve}
case "$mode" in serve | --build | --test) ;; *) echo "usage: web.sh [--build | --test]" >&2; exit 2 ;; esac
jobs=${WORDLAMP_WEB_JOBS:-4}

mapfile -t wanted < <(grep -v '^#' "$top/scripts/packages-web.txt" | sed '/^\s*$/d')
missing=()
for pkg in "${wanted[@]}"; do
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)" = installed ] || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "web: install as root: apt-get install ${missing[*]}" >&2; exit 1; }
    sudo=sudo
  fi
  echo "web: installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The content is built by the desktop build (its tools run here, not in the browser).
bash "$top/scripts/setup.sh"
if [ ! -f "$top/build/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWORDLAMP_BUILD_TESTS=OFF \
    -DWORDLAMP_BUILD_BENCH=OFF
fi
cmake --build "$top/build" --target content -j "$jobs"

# Debian's Emscripten runs offline with the system's Node modules.
export NODE_PATH=/usr/share/nodejs
if command -v ccache >/dev/null; then export EM_COMPILER_WRAPPER=ccache; fi
if [ ! -f "$top/build-web/CMakeCache.txt" ]; then
  emcmake cmake -S "$top" -B "$top/build-web" -DCMAKE_BUILD_TYPE=Release -DWORDLAMP_WEB_ASSETS="$top/build/assets"
fi
cmake --build "$top/build-web" -j "$jobs"
echo "web: built $top/build-web ($(du -sh --apparent-size "$top/build-web/index.wasm" | cut -f1) WebAssembly," \
  "$(du -sh --apparent-size "$top/build-web/index.data" | cut -f1) packed assets)"

case "$mode" in
  --build) ;;
  --test)
    rm -rf "$top/build-web/shots"
    /usr/bin/python3 "$top/tests/web/play_in_browser.py" "$top/build-web" --shots "$top/build-web/shots"
    ;;
  serve)
    echo "web: open http://127.0.0.1:${WORDLAMP_WEB_PORT:-8080}/ (Ctrl-C stops)"
    exec python3 "$top/scripts/web-serve.py" "$top/build-web" --port "${WORDLAMP_WEB_PORT:-8080}"
    ;;
esac
