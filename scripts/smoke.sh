#!/usr/bin/env bash
# End-to-end checks of the real binary: a headless scripted run that must write its PNGs, and
# (outside CI) the real window opened and closed under Xvfb.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin="$top/build/wordlamp"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

printf 'wait 0.5\nshot start\nwait 1\nshot later\nquit\n' > "$tmp/script"
"$bin" --headless --seed 7 --data-dir "$tmp/data" --script "$tmp/script" --shots "$tmp/shots"
for shot in start later; do
  [ -s "$tmp/shots/$shot.png" ] || { echo "smoke: $shot.png was not written"; exit 1; }
done
"$bin" --headless --seed 7 --data-dir "$tmp/data2" --script "$tmp/script" --shots "$tmp/shots2"
cmp "$tmp/shots/later.png" "$tmp/shots2/later.png" || { echo "smoke: headless shots differ between runs"; exit 1; }
echo "smoke: headless run wrote identical shots twice"

if [ "${CI:-}" != "true" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" timeout 60 "$bin" --data-dir "$tmp/data3" --quit-after 3
  echo "smoke: the window opened and closed under Xvfb"
fi
