#!/usr/bin/env bash
# scripts/package.sh makes a .deb from the existing build; it declares the run-time libraries
# (each a package this system knows), holds the installed tree under /usr, and once unpacked
# into a temporary root with dpkg -x the game starts headless from there, silent, and makes the
# player's XDG folders owner-only.
# Usage: package_deb.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1 build=$2
id=io.github.wordlamp.Wordlamp
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "package-deb: $*" >&2; exit 1; }

deb=$(bash "$src/scripts/package.sh" -B "$build" "$tmp/out") || fail "scripts/package.sh failed"
[ "$(find "$tmp/out" -mindepth 1 | wc -l)" -eq 1 ] || fail "package.sh left more than the package: $(ls -A "$tmp/out")"
[ "$(dpkg-deb -f "$deb" Package)" = wordlamp ] || fail "the package is not called wordlamp"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"
# Who answers for it and where it lives are what the build was told, and nothing when not told.
cached() { sed -n "s/^$1:STRING=//p" "$build/CMakeCache.txt"; }
maintainer=$(cached WORDLAMP_PACKAGE_MAINTAINER)
[ "$(dpkg-deb -f "$deb" Maintainer)" = "${maintainer:-The Wordlamp developers}" ] ||
  fail "the Maintainer is '$(dpkg-deb -f "$deb" Maintainer)', the build's is '$maintainer'"
[ "$(dpkg-deb -f "$deb" Homepage)" = "$(cached WORDLAMP_HOMEPAGE)" ] ||
  fail "the Homepage is '$(dpkg-deb -f "$deb" Homepage)', the build's is '$(cached WORDLAMP_HOMEPAGE)'"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libzip4 libsqlite3-0 libcurl4; do
  grep -qE "(^|, )$lib( |,|$)" <<< "$depends" || fail "Depends lacks $lib: $depends"
done
# Every dependency names a real package: one that is installed here, since the game runs here.
for dep in $(sed 's/([^)]*)//g; s/[,|]/ /g' <<< "$depends"); do
  dpkg-query -W -f='${db:Status-Status}' "$dep" 2>/dev/null | grep -qx installed || fail "Depends names $dep, which is not installed here"
done

dpkg-deb -c "$deb" | awk '{print $6}' > "$tmp/contents"
for f in ./usr/bin/wordlamp ./usr/share/wordlamp/LocalizationConfig.json ./usr/share/applications/$id.desktop \
    ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/256x256/apps/$id.png \
    ./usr/share/icons/hicolor/scalable/apps/$id.svg ./usr/share/man/man6/wordlamp.6.gz; do
  grep -qxF "$f" "$tmp/contents" || fail "the package lacks $f"
done

dpkg -x "$deb" "$tmp/root"
export HOME=$tmp/home
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME
"$tmp/root/usr/bin/wordlamp" --headless --quit-after 2 > "$tmp/out.log" 2>&1 || { cat "$tmp/out.log"; fail "the unpacked game did not start"; }
[ ! -s "$tmp/out.log" ] || { cat "$tmp/out.log"; fail "a normal start printed the lines above"; }
[ -s "$HOME/.local/share/wordlamp/prefs.db" ] || fail "no progress store in ~/.local/share/wordlamp"
for d in .local .local/share .local/share/wordlamp .config .config/wordlamp .cache .cache/wordlamp; do
  mode=$(stat -c %a "$HOME/$d" 2>/dev/null) || fail "~/$d was not made"
  [ "$mode" = 700 ] || fail "~/$d has mode $mode, not 700"
done

# The XDG variables move each folder on its own.
export XDG_DATA_HOME=$tmp/xdg/data XDG_CONFIG_HOME=$tmp/xdg/config XDG_CACHE_HOME=$tmp/xdg/cache
"$tmp/root/usr/bin/wordlamp" --headless --quit-after 1 > "$tmp/out.log" 2>&1 || { cat "$tmp/out.log"; fail "the start with XDG folders failed"; }
[ -s "$XDG_DATA_HOME/wordlamp/prefs.db" ] || fail "no progress store in \$XDG_DATA_HOME/wordlamp"
[ -d "$XDG_CONFIG_HOME/wordlamp" ] && [ -d "$XDG_CACHE_HOME/wordlamp" ] || fail "the XDG config and cache folders were not made"
echo "package-deb: $(basename "$deb") unpacked, started headless and made its folders"
