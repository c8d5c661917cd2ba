#!/usr/bin/env bash
# The end-to-end test's session: a private home (configuration folder and keyring files), a
# session bus of its own with an unlocked keyring, and the accessibility bus, all kept for both
# runs of the program so that the second run finds what the first remembered.
#   test_e2e.sh <build folder> <tavix-player> <tavix-demo-panel>
# Needs an X display (scripts/test provides one); skips without one.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1 player=$2 panel=$3

if [ -z "${DISPLAY:-}" ] || ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
  echo "skipped: needs an X display and python3-pyatspi"
  exit 77
fi

shots="$build/e2e-screenshots"
rm -rf "$shots" && mkdir -p "$shots"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
       XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

PYTHONDONTWRITEBYTECODE=1 dbus-run-session -- sh -c '
  echo tavix-e2e | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 || true
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  bus=$!
  status=0
  /usr/bin/python3 "$0/test_e2e.py" "$@" || status=$?
  kill $bus 2>/dev/null || true
  exit $status
' "$here" "$player" "$panel" "$build/demo-media" "$shots"
