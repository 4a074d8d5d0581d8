#!/usr/bin/env bash
# The set-up script, run by a user who is not root on a system without sudo, stops with what to
# do (run it as root, or the apt-get line to run as root, then the command again) instead of
# "sudo: command not found"; the game's set-up wants only its own list, the tests' both.
# Usage: setup_without_root.sh SOURCE_DIR
set -euo pipefail
src=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "setup-without-root: $*" >&2; exit 1; }

mkdir -p "$tmp/scripts" "$tmp/bin"
cp "$src/scripts/setup.sh" "$tmp/scripts/"
printf '# one package this system lacks\nwordlamp-test-missing-package\n' > "$tmp/scripts/packages.txt"
# A PATH with what the script needs but no sudo, and an id that says "not root".
for tool in bash cat dirname dpkg-query grep sed; do ln -s "$(command -v "$tool")" "$tmp/bin/$tool"; done
printf '#!/bin/sh\necho 1000\n' > "$tmp/bin/id"
chmod +x "$tmp/bin/id"

status=0
env PATH="$tmp/bin" bash "$tmp/scripts/setup.sh" > "$tmp/out" 2>&1 || status=$?
[ "$status" -eq 1 ] || { cat "$tmp/out"; fail "exit status $status, not 1"; }
for part in "missing: wordlamp-test-missing-package" "sudo is not installed" \
    "run it as root, then run your command again" "su -c 'bash $tmp/scripts/setup.sh'" \
    "install the packages as root yourself, then run your command again" \
    "apt-get install --no-install-recommends wordlamp-test-missing-package"; do
  grep -qF -- "$part" "$tmp/out" || { cat "$tmp/out"; fail "the message lacks \"$part\""; }
done
! grep -q "command not found" "$tmp/out" || { cat "$tmp/out"; fail "a command was missing"; }

# The test command's set-up names both lists' missing packages, and how to run it again the same way.
printf '# one more the tests add\nwordlamp-test-only-package\n' > "$tmp/scripts/packages-test.txt"
status=0
env PATH="$tmp/bin" bash "$tmp/scripts/setup.sh" --test > "$tmp/out" 2>&1 || status=$?
[ "$status" -eq 1 ] || { cat "$tmp/out"; fail "--test: exit status $status, not 1"; }
for part in "missing: wordlamp-test-missing-package wordlamp-test-only-package" \
    "su -c 'bash $tmp/scripts/setup.sh --test'"; do
  grep -qF -- "$part" "$tmp/out" || { cat "$tmp/out"; fail "--test: the message lacks \"$part\""; }
done
status=0
env PATH="$tmp/bin" bash "$tmp/scripts/setup.sh" > "$tmp/out" 2>&1 || status=$?
! grep -q "wordlamp-test-only-package" "$tmp/out" || { cat "$tmp/out"; fail "the game's set-up wants a test package"; }
echo "setup-without-root: the set-up script says what to do without sudo"
