#!/usr/bin/env bash
# The real binary from an empty data folder: home left for the chapters while the day's gift is
# on its way, then back. The gift comes up over home, not over the chapters, and home keeps its
# Play and Books buttons. Then back on home closes the game: the run ends there with status 0,
# and nothing after it runs.
set -euo pipefail
build=$(cd "${1:?usage: home_and_quit.sh BUILD_DIR}" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "home-and-quit: $*" >&2; exit 1; }

cat > "$tmp/script" <<SCRIPT
wait 2.8
press ChaptersButton
wait 1
dump $tmp/chapters.json
back
wait 1
dump $tmp/gift.json
back
wait 6
dump $tmp/home.json
back
wait 1
press NoSuchButton
SCRIPT
status=0
"$build/wordlamp" --headless --seed 1 --data-dir "$tmp/data" --script "$tmp/script" > "$tmp/out" 2>&1 || status=$?
[ "$status" = 0 ] || { cat "$tmp/out"; fail "the run ended with status $status, not 0 at the game's own quit"; }
python3 - "$tmp" <<'PY' || fail "home did not come back whole"
import json, sys
d = sys.argv[1]
chapters = json.load(open(f"{d}/chapters.json"))
assert chapters["view"] == "ChapterSelect", chapters["view"]
assert chapters["popups"] == [], ("the gift came up over the chapters", chapters["popups"])
gift = json.load(open(f"{d}/gift.json"))
assert gift["view"] == "Home", gift["view"]
assert gift["popups"] == ["DailyRewardPanel"], gift["popups"]
home = json.load(open(f"{d}/home.json"))
names = [b["name"] for b in home["buttons"]]
assert home["popups"] == [], home["popups"]
for name in ("PlayButton", "BooksButton"):
    assert name in names, (name, names)
PY
echo "home-and-quit: the gift waited for home, home kept its buttons, back on home ended the run with 0"
