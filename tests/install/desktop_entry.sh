#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo pass their validators; the entry's window class is
# the app id; the metainfo holds the addresses the build was given and no other; its newest
# release and the manual page name the project's version; the manual page renders without
# warnings and documents exactly the options of --help.
# Usage: desktop_entry.sh SOURCE_DIR BUILD_DIR VERSION
set -euo pipefail
src=$1 build=$2 version=$3
id=io.github.wordlamp.Wordlamp
fail() { echo "desktop-entry: $*" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

desktop-file-validate "$src/dist/$id.desktop" || fail "the desktop entry is not valid"
# The window names itself by the app id (see the smoke test), so docks match it to the entry.
wmclass=$(sed -n 's/^StartupWMClass=//p' "$src/dist/$id.desktop")
[ "$wmclass" = "$id" ] || fail "StartupWMClass is '$wmclass', not the app id $id"

# What a metainfo says: its newest release, then each address as "type address", one a line.
read_metainfo() {
  python3 - "$1" <<'PY'
import sys
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
release = root.find("releases/release")
print(release.get("version") if release is not None else "")
for url in root.findall("url"):
    print(url.get("type"), url.text)
for image in root.findall("screenshots/screenshot/image"):
    print("screenshot", image.text)
PY
}
cached() { sed -n "s/^$1:STRING=//p" "$build/CMakeCache.txt"; }

# The build's: only the addresses it was given.
meta=$build/dist/$id.metainfo.xml
appstreamcli validate --no-net --strict "$meta" || fail "the metainfo is not valid"
expected=$(
  echo "$version"
  [ -z "$(cached WORDLAMP_HOMEPAGE)" ] || echo "homepage $(cached WORDLAMP_HOMEPAGE)"
  [ -z "$(cached WORDLAMP_BUG_TRACKER)" ] || echo "bugtracker $(cached WORDLAMP_BUG_TRACKER)"
  [ -z "$(cached WORDLAMP_SCREENSHOT_URL)" ] || echo "screenshot $(cached WORDLAMP_SCREENSHOT_URL)"
)
got=$(read_metainfo "$meta")
[ "$got" = "$expected" ] || fail "the built metainfo says '$got', not '$expected' (the newest release, then the addresses set)"

# A packager's addresses, with characters XML must escape, come out whole and valid.
home='https://example.org/wordlamp?from=meta&lang=en'
bugs='https://example.org/wordlamp/issues?q="open"'
shot='https://example.org/shots/level.png?size=1&v=2'
cmake -DWL_IN="$src/dist/$id.metainfo.xml.in" -DWL_OUT="$tmp/$id.metainfo.xml" -DWL_HOMEPAGE="$home" \
  -DWL_BUG_TRACKER="$bugs" -DWL_SCREENSHOT_URL="$shot" -P "$src/cmake/Metainfo.cmake" || fail "cmake -P Metainfo.cmake failed"
appstreamcli validate --no-net --strict "$tmp/$id.metainfo.xml" || fail "the metainfo with addresses is not valid"
got=$(read_metainfo "$tmp/$id.metainfo.xml")
expected=$(printf '%s\nhomepage %s\nbugtracker %s\nscreenshot %s' "$version" "$home" "$bugs" "$shot")
[ "$got" = "$expected" ] || fail "the metainfo with addresses says '$got', not '$expected'"

man=$src/dist/wordlamp.6
grep -q "^\.TH WORDLAMP 6 [0-9-]* \"Wordlamp $version\" " "$man" || fail "the manual page's header does not name version $version"
warnings=$(groff -man -ww -z -Tutf8 "$man" 2>&1)
[ -z "$warnings" ] || fail "the manual page has groff warnings: $warnings"

options() { grep -oE -- '(^|[^a-z-])--[a-z][a-z-]*' | grep -oE -- '--[a-z-]+' | sort -u; }
in_help=$("$build/wordlamp" --help | options)
in_man=$(groff -man -Tascii -P-cbou "$man" 2>/dev/null | options)
[ -n "$in_help" ] || fail "--help lists no options"
if [ "$in_help" != "$in_man" ]; then
  diff <(echo "$in_help") <(echo "$in_man") >&2 || true
  fail "the options of --help (<) and of the manual page (>) differ"
fi
echo "desktop-entry: desktop entry, metainfo and manual page are valid and agree with version $version"
