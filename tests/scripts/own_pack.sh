#!/usr/bin/env bash
# A pack of the player's own: a small text becomes a pack with wordlamp-tool, the game opens it
# with --pack as a collection of its own and it is played to its end through the real screens.
# Then the shipped collection, on the same data folder, is still where it was; a damaged pack and
# a text with no usable line are refused with a clear message and change nothing. Shots are kept
# in build/own-pack-shots for a look.
set -euo pipefail
build=$(cd "${1:?usage: own_pack.sh BUILD_DIR}" && pwd)
game="$build/wordlamp"
tool="$build/wordlamp-tool"
shots="$build/own-pack-shots"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "own-pack: $*" >&2; exit 1; }
rm -rf "$shots"

printf '%s\n' \
    $'Psalm 23:1\tThe LORD is my shepherd; I shall not want.' \
    '' \
    'Blessed are the meek: for they shall inherit the earth.' \
    $'John 1:5\tAnd the light shineth in darkness; and the darkness comprehended it not.' \
    > "$tmp/Morning Psalms.txt"
"$tool" pack "$tmp/Morning Psalms.txt" --out "$tmp/Morning Psalms.pack" > "$tmp/pack.json" || fail "the tool made no pack"

# The shipped collection first, one level in, so there is progress to keep.
cat > "$tmp/shipped" <<S
wait 3
wait 1.5
back
wait 1
press PlayButton
wait 1.5
swipe God
wait 1
swipe and
wait 1
swipe earth
wait 7
dump $tmp/shipped-before.json
quit
S
"$game" --headless --seed 3 --data-dir "$tmp/data" --script "$tmp/shipped" --shots "$tmp" > "$tmp/out" 2>&1 ||
    { cat "$tmp/out"; fail "the shipped level could not be played"; }

python3 - "$tmp/pack.json" "$tmp/end.json" > "$tmp/script" <<'PY'
import json, sys
pack = json.load(open(sys.argv[1]))
levels = pack["levels"]
assert [l["name"] for l in levels] == ["Psalm 23:1", "Morning Psalms 2", "John 1:5"], levels
print("wait 3")
print("shot home")
print("wait 1.5")
print("back")
print("wait 1")
print("press PlayButton")
for i, level in enumerate(levels, 1):
    print("wait 1.5")
    print(f"shot play-{i}")
    # A pack is a collection of its own, so its first levels teach again, as in first_series.sh.
    lesson = {2: "ShuffleButton", 3: "HintButton"}.get(i)
    if lesson:
        print(f"press {lesson}")
        print("wait 2.5")
    for word in level["words"]:
        print(f"swipe {word}")
        print("wait 1")
    if i == 1:
        print("wait 1")
        print("press GotItButton")
    print("wait 7")
    print(f"shot complete-{i}")
    print("press NextButton")
print("wait 2.5")
print("shot end")
print(f"dump {sys.argv[2]}")
PY
"$game" --headless --seed 3 --pack "$tmp/Morning Psalms.pack" --data-dir "$tmp/data" --script "$tmp/script" \
    --shots "$shots" > "$tmp/out" 2>&1 || { cat "$tmp/out"; fail "the pack could not be played to its end"; }
python3 - "$tmp/end.json" <<'PY' || fail "the pack did not end where it should"
import json, sys
end = json.load(open(sys.argv[1]))
assert end["view"] == "ChapterSelect", end["view"]
assert end["unlockLevel"] == 3, end["unlockLevel"]  # the last level of all is the pack's size
PY

# Refused: a damaged pack and a text without one usable line. Neither touches the player's data.
head -c 200 "$tmp/Morning Psalms.pack" > "$tmp/broken.pack"
if "$game" --headless --pack "$tmp/broken.pack" --data-dir "$tmp/data" --quit-after 1 > "$tmp/out" 2>&1; then
    fail "a damaged pack was accepted"
fi
grep -q -- '--pack' "$tmp/out" || { cat "$tmp/out"; fail "no clear message for a damaged pack"; }
printf 'of the and to\n\n' > "$tmp/empty.txt"
if "$tool" pack "$tmp/empty.txt" --out "$tmp/empty.pack" > /dev/null 2> "$tmp/err"; then
    fail "a text without words made a pack"
fi
grep -q 'no line of the file gives a level' "$tmp/err" || { cat "$tmp/err"; fail "no clear message for a bad text"; }
[ ! -e "$tmp/empty.pack" ] || fail "a refused text left a pack behind"

cat > "$tmp/after" <<S
wait 3
dump $tmp/shipped-after.json
quit
S
"$game" --headless --seed 3 --data-dir "$tmp/data" --script "$tmp/after" --shots "$tmp" > "$tmp/out" 2>&1 ||
    { cat "$tmp/out"; fail "the shipped collection did not start again"; }
python3 - "$tmp/shipped-before.json" "$tmp/shipped-after.json" <<'PY' || fail "the shipped progress changed"
import json, sys
before, after = (json.load(open(p)) for p in sys.argv[1:3])
assert before["unlockLevel"] == 2, before["unlockLevel"]
assert after["unlockLevel"] == before["unlockLevel"], (before["unlockLevel"], after["unlockLevel"])
assert after["coins"] == before["coins"], (before["coins"], after["coins"])
PY
for s in home play-1 complete-3 end; do [ -s "$shots/$s.png" ] || fail "no shot $s"; done
echo "own-pack: made a pack from a text, played it to its end, the shipped progress kept"
