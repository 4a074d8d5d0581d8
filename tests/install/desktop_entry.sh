#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo pass their validators; the metainfo's newest
# release and the manual page name the project's version; the manual page renders without
# warnings and documents exactly the options of --help.
# Usage: desktop_entry.sh SOURCE_DIR BUILD_DIR VERSION
set -euo pipefail
src=$1 build=$2 version=$3
id=io.github.wordlamp.Wordlamp
fail() { echo "desktop-entry: $*" >&2; exit 1; }

desktop-file-validate "$src/dist/$id.desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net --strict "$src/dist/$id.metainfo.xml" || fail "the metainfo is not valid"

newest=$(python3 - "$src/dist/$id.metainfo.xml" <<'PY'
import sys
import xml.etree.ElementTree as ET
release = ET.parse(sys.argv[1]).getroot().find("releases/release")
print(release.get("version") if release is not None else "")
PY
)
[ "$newest" = "$version" ] || fail "the newest release of the metainfo is '$newest', the project is $version"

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
