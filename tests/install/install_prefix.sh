#!/usr/bin/env bash
# `cmake --install` into a temporary prefix gives the binary, its assets, the desktop entry, the
# icons at every size, the metainfo and the manual page; the installed binary, with no assets
# next to it, finds the installed ones, starts without a word on the terminal and plays level 1
# through a headless script, and the progress it saved is there at the next start.
# Usage: install_prefix.sh BUILD_DIR
set -euo pipefail
build=$1
id=io.github.wordlamp.Wordlamp
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "install-prefix: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/prefix" > "$tmp/install.log" || { cat "$tmp/install.log"; fail "cmake --install failed"; }
p=$tmp/prefix
for f in bin/wordlamp share/wordlamp/LocalizationConfig.json share/wordlamp/Data/chapters.bytes \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$id.svg share/man/man6/wordlamp.6.gz; do
  [ -s "$p/$f" ] || fail "$f is not installed"
done
[ -x "$p/bin/wordlamp" ] || fail "bin/wordlamp is not executable"
gzip -t "$p/share/man/man6/wordlamp.6.gz" || fail "the manual page is not gzip"
# The build's own bookkeeping stays in the build tree.
leftovers=$(find "$p/share/wordlamp" -name '.*' -o -name 'CONTENT.md')
[ -z "$leftovers" ] || fail "build files were installed: $leftovers"
python3 - "$p/share/icons/hicolor" "$id" <<'PY' || fail "the icons are not right"
import os, struct, sys
root, app_id = sys.argv[1], sys.argv[2]
for size in (16, 22, 24, 32, 48, 64, 128, 256, 512):
    path = os.path.join(root, f"{size}x{size}", "apps", app_id + ".png")
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path + " is not a PNG"
    assert struct.unpack(">II", head[16:24]) == (size, size), path + " has the wrong size"
PY

# The player's folders of this run live in the temporary folder too.
export HOME=$tmp/home
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME
game=$p/bin/wordlamp
"$game" --version | grep -qE '^Wordlamp [0-9]+(\.[0-9]+)+ \(commit [^ ]+\)$' || fail "--version says '$("$game" --version)'"

# The day's first start offers the daily gift; the back key puts it away.
printf 'wait 4.5\nback\nwait 1\npress PlayButton\nwait 1.5\ndump %s\nquit\n' "$tmp/start.json" > "$tmp/look.txt"
"$game" --headless --seed 1 --data-dir "$tmp/data" --script "$tmp/look.txt" > "$tmp/out" 2>&1 || { cat "$tmp/out"; fail "the installed game did not start"; }
[ ! -s "$tmp/out" ] || { cat "$tmp/out"; fail "a normal start printed the lines above"; }

# Swipe every target word of the first level, then look again after a restart.
python3 - "$tmp/start.json" "$tmp/end.json" > "$tmp/play.txt" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
assert state["level"] == 1 and state["targetWords"], state
print("wait 4")
print("press PlayButton")
print("wait 1.5")
for word in state["targetWords"]:
    print("swipe", word)
print("wait 3")
print("dump", sys.argv[2])
print("quit")
PY
"$game" --headless --seed 1 --data-dir "$tmp/data" --script "$tmp/play.txt" > "$tmp/out" 2>&1 || { cat "$tmp/out"; fail "the scripted level failed"; }
printf 'wait 4\npress PlayButton\nwait 1.5\ndump %s\nquit\n' "$tmp/again.json" > "$tmp/again.txt"
"$game" --headless --seed 1 --data-dir "$tmp/data" --script "$tmp/again.txt" --verbose 2> "$tmp/verbose" || fail "the third start failed"
python3 - "$tmp/end.json" "$tmp/again.json" <<'PY' || fail "level 1 was not completed and kept"
import json, sys
end, again = (json.load(open(path)) for path in sys.argv[1:3])
assert end["view"] == "GameComplete" and end["unlockLevel"] == 2, end
assert again["unlockLevel"] == 2 and again["level"] == 2, again
PY
grep -q '^\[debug\] ' "$tmp/verbose" || fail "--verbose shows no debug lines"
echo "install-prefix: the installed game found its assets and played level 1 to the end"
