#!/usr/bin/env bash
# Installs the Debian packages Wordlamp needs, only those that are missing. Safe to run again.
#   setup.sh          what building and playing the game needs (packages.txt)
#   setup.sh --test   that and what the tests add (packages-test.txt)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lists=("$here/packages.txt")
case "${1:-}" in
  "") ;;
  --test) lists+=("$here/packages-test.txt") ;;
  *) echo "usage: setup.sh [--test]" >&2; exit 2 ;;
esac
mapfile -t wanted < <(cat "${lists[@]}" | grep -v '^#' | sed '/^\s*$/d')
missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$pkg")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#wanted[@]} packages are installed"
  exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    cat >&2 <<MSG
setup: these Debian packages are missing: ${missing[*]}
setup: installing them needs root; this script does not run as root and sudo is not installed.
setup: either run it as root, then run your command again:
           su -c 'bash $here/setup.sh${1:+ $1}'
       or install the packages as root yourself, then run your command again:
           apt-get install --no-install-recommends ${missing[*]}
MSG
    exit 1
  fi
  sudo="sudo"
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
