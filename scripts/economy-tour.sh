#!/usr/bin/env bash
# Plays scripts/economy-tour.txt with the real binary headless and checks what the dumps say
# about the coins: the gift collected, the lessons' free hint and fan, a paid fan, a finished video's reward, the
# ads on screen. The shots stay in OUT for looking at.
# Usage: economy-tour.sh BUILD_DIR [OUT [WIDTHxHEIGHT]]   (no OUT: a folder removed afterwards)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd) out=${2:-} size=${3:-1080x1920}
if [ -z "$out" ]; then
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
fi
rm -rf "$out"
mkdir -p "$out/data"
# A short rewarded passage, so the tour is quick.
printf '{"house_ads": {"video_seconds": 3}}\n' > "$out/data/settings.json"
(cd "$out" && "$build/wordlamp" --headless --developer --seed 5 --size "$size" --data-dir "$out/data" \
    --script "$top/scripts/economy-tour.txt" --shots "$out")
python3 - "$out" <<'PY'
import json, os, sys
out = sys.argv[1]
d = {name: json.load(open(os.path.join(out, name + ".json")))
     for name in ("gift", "start", "powerups", "next", "video", "banner")}
def fail(why):
    sys.exit("economy-tour: " + why)
if d["gift"]["ad"] != "none" or not d["gift"]["popups"] == ["DailyRewardPanel"]:
    fail("the daily gift was not on screen: %s" % d["gift"]["popups"])
if d["start"]["level"] != 4 or d["start"]["coinsShown"] != str(int(d["start"]["coins"])):
    fail("level 4 with its coins shown was expected: %s %s" % (d["start"]["level"], d["start"]["coinsShown"]))
# The hint lesson of level 3 went by unused, so its free hint is the one taken on level 4, and
# the label says so; the fan's lesson gust came before the start dump, the second gust is paid.
if d["start"]["prices"]["hint"] != "FREE":
    fail("the hint left free by its lesson is labelled %s" % d["start"]["prices"]["hint"])
hint, fan = float(d["powerups"]["prices"]["hint"]), float(d["start"]["prices"]["fan"])
if d["powerups"]["coins"] != d["start"]["coins"] - fan:
    fail("a free hint and fan %g cost %g" % (fan, d["start"]["coins"] - d["powerups"]["coins"]))
if not d["powerups"]["board"]["turned"]:
    fail("the shuffle did not turn the board")
if d["next"]["level"] != 5:
    fail("the level was not finished (now on level %s)" % d["next"]["level"])
if d["video"]["coins"] != d["next"]["coins"] + 25:
    fail("the finished video paid %g" % (d["video"]["coins"] - d["next"]["coins"]))
if d["banner"]["ad"] != "banner":
    fail("the banner is not on screen: %s" % d["banner"]["ad"])
print("economy-tour: gift, a free hint (price %g), fan %g, shuffle, a level, a video's 25 coins and the banner, as shown in %s" % (hint, fan, out))
PY
