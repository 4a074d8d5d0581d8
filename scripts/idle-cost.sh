#!/usr/bin/env bash
# CPU time the game uses on a screen left alone, in a 540 x 960 window under Xvfb (Mesa's software
# OpenGL, what a machine without a GPU driver gets): each screen is opened on a fresh player by a
# script the window runs first, given a few seconds to settle, then measured for 10 s. Prints a
# table: the game's CPU seconds over those 10 s and the X server's, the frames run and drawn in
# the whole run, and the overdraw (pixels filled a drawn frame over the window's pixels). A
# figure for notes, not a test.
#
# Usage: scripts/idle-cost.sh [-s SECONDS] [-l] [-k DIR] [-b GAME] [SCREEN | NAME='GAME ARGS' ...]
#   -b GAME    another build of the game (its assets next to it), to compare builds side by side
#   -l         every screen also with --still-backgrounds (rows NAME/still)
#   -k DIR     keep window shots of each screen in DIR/NAME: NAME.png as its script leaves it,
#              and at the end shown.png (what the window shows) and whole.png (drawn whole)
#   gift       the day's gift over the home screen (a fresh player's first screen)
#   home       the home screen, the gift put away
#   lesson     the play screen of level 1 with its swipe lesson
#   play       the play screen of level 2, its lesson put away
#   complete   the completion screen after level 1
#   chapters   the chapter selection
#   levels     the first series' levels
#   books      the scripture books
#   verses     the verses of Genesis
#   animated   the home screen drawn every frame: what a screen redrawn in full costs
# A NAME='GAME ARGS' row runs the game with those arguments (a script of its own included).
# Without screens: all of them but animated.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin="$top/build/wordlamp"
tool="$top/build/wordlamp-tool"
seconds=10
settle=3
still=0
keep=""

while getopts "s:lk:b:" opt; do
  case "$opt" in
    b) bin=$OPTARG ;;
    s) seconds=$OPTARG ;;
    l) still=1 ;;
    k) keep=$(mkdir -p "$OPTARG" && cd "$OPTARG" && pwd) ;;
    *) echo "usage: $0 [-s SECONDS] [-l] [-k DIR] [-b GAME] [SCREEN | NAME='GAME ARGS' ...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || set -- gift home lesson play complete chapters levels books verses

[ -x "$bin" ] || { echo "idle-cost: $bin is not built (scripts/build.sh)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "idle-cost: Xvfb is not installed (apt-get install xvfb)" >&2; exit 1; }

tmp=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT

# The words of a level, one swipe a line.
swipes() {
  "$tool" level "$1" | python3 -c 'import json, sys; [print("swipe", w) for w in json.load(sys.stdin)["words"]]'
}

# The script that opens a screen (one command a line, as a headless script).
screen_script() {
  local home="wait 4.5
back
wait 1"
  case "$1" in
    gift) echo "wait 4.5" ;;
    home | animated) echo "$home" ;;
    lesson) printf '%s\npress PlayButton\nwait 2\n' "$home" ;;
    complete | play)
      printf '%s\npress PlayButton\nwait 2\n' "$home"
      swipes 1 | sed 's/$/\nwait 1/'
      printf 'wait 1\npress GotItButton\nwait 4\n'
      if [ "$1" = play ]; then printf 'press NextButton\nwait 2.5\nback\nwait 1\n'; fi
      ;;
    chapters) printf '%s\npress ChaptersButton\nwait 2\n' "$home" ;;
    levels) printf '%s\npress ChaptersButton\nwait 2\npress Series_1_1\nwait 2\n' "$home" ;;
    books) printf '%s\npress BooksButton\nwait 2\n' "$home" ;;
    verses) printf '%s\npress BooksButton\nwait 2\npress Book_GENESIS\nwait 2\n' "$home" ;;
    *) return 1 ;;
  esac
}

# Our own X server, on a display number it picks, so its CPU time can be read too; tall enough
# for the window's full 540 x 960.
Xvfb -displayfd 3 -screen 0 1280x1200x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || { echo "idle-cost: Xvfb did not start:" >&2; cat "$tmp/xvfb.log" >&2; exit 1; }
display=":$(head -n1 "$tmp/display")"

ticks=$(getconf CLK_TCK)
# User plus system CPU seconds of a process so far, all its threads included.
cpu() {
  awk -v t="$ticks" '{ sub(/^.*\) /, ""); printf "%.2f", ($12 + $13) / t }' "/proc/$1/stat"
}

# One row: NAME, then the game's arguments.
measure() {
  local name=$1
  shift
  local log="$tmp/${name//\//-}.log" data="$tmp/data-${name//\//-}"
  env -u WAYLAND_DISPLAY DISPLAY="$display" \
    "$bin" --verbose --seed 3 --data-dir "$data" --quit-after $((settle + seconds + 1)) "$@" 2>"$log" &
  local game=$!
  # The script runs first, as fast as the frames go; the screen is left alone from then on.
  for _ in $(seq 600); do
    grep -q "the game plays on" "$log" 2>/dev/null && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  sleep "$settle"
  local start_game start_x end_game end_x status=0
  start_game=$(cpu "$game") start_x=$(cpu "$xvfb_pid")
  sleep "$seconds"
  end_game=$(cpu "$game") end_x=$(cpu "$xvfb_pid")
  wait "$game" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "idle-cost: $name: the game failed ($status):" >&2
    grep -v ' DEBUG \| INFO ' "$log" >&2 || true
    exit 1
  fi
  local line
  line=$(grep -o '[0-9]* frames run, [0-9]* drawn in [0-9]* s; overdraw [0-9.]*' "$log" || true)
  awk -v n="$name" -v g0="$start_game" -v g1="$end_game" -v x0="$start_x" -v x1="$end_x" -v l="$line" 'BEGIN {
      split(l, w, " ")
      run = (l == "") ? "?" : w[1]; drawn = (l == "") ? "?" : w[4]; over = (l == "") ? "?" : w[10]
      printf "%-16s %8.2f %8.2f %8s %8s %9s\n", n, g1 - g0, x1 - x0, run, drawn, over }'
}

printf "CPU seconds in %s s of a screen left alone (after %s s), 540 x 960 window, software OpenGL\n" \
  "$seconds" "$settle"
printf "%-16s %8s %8s %8s %8s %9s\n" screen game X-server frames drawn overdraw
for request in "$@"; do
  name=${request%%=*}
  if [ "$request" != "$name" ]; then
    # shellcheck disable=SC2086  # the row's arguments are words
    measure "$name" ${request#*=}
    continue
  fi
  script="$tmp/$name.script"
  if ! screen_script "$name" >"$script"; then
    echo "idle-cost: $name: no such screen (see the usage at the top of $0)" >&2
    exit 2
  fi
  extra=()
  [ "$name" = animated ] && extra=(--draw-every-frame)
  if [ -n "$keep" ]; then
    echo "shot $name" >>"$script"
    extra+=(--shots "$keep/$name")
  fi
  measure "$name" --script "$script" "${extra[@]}"
  if [ "$still" = 1 ]; then
    [ -n "$keep" ] && extra=("${extra[@]/%$name/$name-still}")
    measure "$name/still" --script "$script" --still-backgrounds "${extra[@]}"
  fi
done
