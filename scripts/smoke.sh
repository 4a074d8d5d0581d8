#!/usr/bin/env bash
# End-to-end checks of the real binary: a headless scripted run that must write its PNGs, and
# (outside CI) the real window opened under Xvfb with the desktop entry's window class, and closed.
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
  # While the window is up its class is read back: the desktop entry's StartupWMClass.
  wanted=$(sed -n 's/^StartupWMClass=//p' "$top/dist/io.github.wordlamp.Wordlamp.desktop")
  cat > "$tmp/window.sh" <<'EOF'
"$1" --data-dir "$2" --quit-after 3 & game=$!
for _ in $(seq 100); do
  for w in $(xwininfo -root -children 2>/dev/null | awk '$1 ~ /^0x/ {print $1}'); do
    xprop -id "$w" WM_CLASS 2>/dev/null | sed -n 's/^WM_CLASS(STRING) = //p' > "$3"
    [ -s "$3" ] && break 2
  done
  sleep 0.1
done
wait "$game"
EOF
  xvfb-run -a -s "-screen 0 1280x1024x24" timeout 60 bash "$tmp/window.sh" "$bin" "$tmp/data3" "$tmp/class"
  [ "$(cat "$tmp/class")" = "\"$wanted\", \"$wanted\"" ] ||
    { echo "smoke: the window's WM_CLASS is $(cat "$tmp/class"), not \"$wanted\" (StartupWMClass)"; exit 1; }
  echo "smoke: the window opened as class $wanted and closed under Xvfb"
fi
