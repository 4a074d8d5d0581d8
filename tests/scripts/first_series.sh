#!/usr/bin/env bash
# A new player's first evening: from an empty data folder through the loading and home screens,
# every level of the first series played through the real screens, the series reward collected,
# and the chapter selection where the next series unlocks. A shot of each screen is kept in
# build/first-series-shots for a look.
set -euo pipefail
build=$(cd "${1:?usage: first_series.sh BUILD_DIR}" && pwd)
game="$build/wordlamp"
tool="$build/wordlamp-tool"
shots="$build/first-series-shots"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "first-series: $*" >&2; exit 1; }
rm -rf "$shots"

python3 - "$tool" "$tmp/series.txt" "$tmp/end.json" > "$tmp/script" <<'PY'
import json, subprocess, sys
tool, series_out, end = sys.argv[1:4]
catalogue = json.loads(subprocess.run([tool, "catalogue", "en"], check=True, capture_output=True, text=True).stdout)
first = catalogue["chapters"][0]["series"][0]
open(series_out, "w").write(json.dumps(first))
print("wait 3")
print("shot home")
# The day's first start offers the daily gift; the back key puts it away.
print("wait 1.5")
print("back")
print("wait 1")
print("press PlayButton")
for order in range(first["first"], first["last"] + 1):
    level = json.loads(subprocess.run([tool, "level", str(order)], check=True, capture_output=True, text=True).stdout)
    print("wait 1.5")
    print(f"shot play-{order}")
    # The first visits of levels 2 to 4 each teach a power-up; using it ends the lesson.
    lesson = {2: "ShuffleButton", 3: "HintButton", 4: "FanButton"}.get(order)
    if lesson:
        print(f"press {lesson}")
        print("wait 2.5")
    for word in level["words"]:
        print(f"swipe {word}")
        print("wait 1")
    if order == 1:
        # The first level's lesson ends with a closing page over the completion screen.
        print("wait 1")
        print("shot lesson-done")
        print("press GotItButton")
    print("wait 4")
    print(f"shot complete-{order}")
    print("press NextButton")
print("wait 2.5")
print("shot chapters")
print(f"dump {end}")
PY
"$game" --headless --seed 3 --data-dir "$tmp/data" --script "$tmp/script" --shots "$shots" > "$tmp/out" 2>&1 ||
    { cat "$tmp/out"; fail "the scripted series failed"; }
python3 - "$tmp/series.txt" "$tmp/end.json" <<'PY' || fail "the series did not end where it should"
import json, sys
series = json.load(open(sys.argv[1]))
end = json.load(open(sys.argv[2]))
assert end["view"] == "ChapterSelect", end["view"]
assert end["unlockLevel"] == series["last"] + 1, end["unlockLevel"]
assert end["coins"] > 200, end["coins"]  # the start balance and the series reward
PY
for s in home play-1 complete-1 chapters; do [ -s "$shots/$s.png" ] || fail "no shot $s"; done
echo "first-series: played levels through the real screens, collected the reward, reached the chapters"
