#!/usr/bin/env bash
# CPU time the game uses on a screen left alone, in a window under Xvfb (software OpenGL): each
# screen is opened on a fresh player, given a few seconds to settle, then measured for 10 s.
# Prints the game's CPU seconds over those 10 s (and the X server's), the start-up's, and the
# frames run and drawn. A figure for notes, not a test.
#
# Usage: scripts/idle-cost.sh [-s SECONDS] [SCREEN | NAME='GAME ARGS' ...]
#   play      the play screen of level 1 (the game opens on it)
#   animated  the same screen drawn every frame: what a screen with running animations costs
#   still     the play screen with the still series picture instead of its living scene
#   home      the home screen: the game has none yet; once it has, give the arguments (or a
#             headless-free way) that open it here in screen_args, or on the command line as
#             home='--the-option-that-opens-it'
# Without screens: play, animated and home.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin="$top/build/wordlamp"
seconds=10
settle=3

screen_args() {
  case "$1" in
    play) echo "" ;;
    animated) echo "--draw-every-frame" ;;
    still) echo "--still-backgrounds" ;;
    *) return 1 ;;
  esac
}

while getopts "s:" opt; do
  case "$opt" in
    s) seconds=$OPTARG ;;
    *) echo "usage: $0 [-s SECONDS] [SCREEN | NAME='GAME ARGS' ...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || set -- play animated home

[ -x "$bin" ] || { echo "idle-cost: $bin is not built (scripts/build.sh)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "idle-cost: Xvfb is not installed (apt-get install xvfb)" >&2; exit 1; }

tmp=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT

# Our own X server, on a display number it picks, so its CPU time can be read too.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || { echo "idle-cost: Xvfb did not start:" >&2; cat "$tmp/xvfb.log" >&2; exit 1; }
display=":$(head -n1 "$tmp/display")"

ticks=$(getconf CLK_TCK)
# User plus system CPU seconds of a process so far, all its threads included.
cpu() {
  awk -v t="$ticks" '{ sub(/^.*\) /, ""); printf "%.2f", ($12 + $13) / t }' "/proc/$1/stat"
}

for request in "$@"; do
  name=${request%%=*}
  if [ "$request" != "$name" ]; then
    args=${request#*=}
  elif ! args=$(screen_args "$name"); then
    echo "idle-cost: $name: not measured: the game has no way to open it yet (it opens on the play screen)"
    continue
  fi
  data="$tmp/data-$name"
  # shellcheck disable=SC2086  # the screen's arguments are words
  env -u WAYLAND_DISPLAY DISPLAY="$display" \
    "$bin" --data-dir "$data" --quit-after $((settle + seconds + 1)) $args 2>"$tmp/$name.log" &
  game=$!
  sleep "$settle"
  start_game=$(cpu "$game") start_x=$(cpu "$xvfb_pid")
  sleep "$seconds"
  end_game=$(cpu "$game") end_x=$(cpu "$xvfb_pid")
  status=0
  wait "$game" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "idle-cost: $name: the game failed ($status):" >&2
    cat "$tmp/$name.log" >&2
    exit 1
  fi
  frames=$(grep -o '[0-9]* frames run, [0-9]* drawn' "$tmp/$name.log" || echo "frames unknown")
  awk -v n="$name" -v s="$seconds" -v g0="$start_game" -v g1="$end_game" -v x0="$start_x" -v x1="$end_x" \
    -v st="$settle" -v f="$frames" 'BEGIN {
      printf "idle-cost: %-9s %5.2f CPU s in %s s (X server %.2f); start-up and first %s s %.2f; %s in all\n",
        n, g1 - g0, s, x1 - x0, st, g0, f }'
done
