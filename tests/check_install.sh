#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that the desktop finds the program
# there (program, library, desktop entry, icons) and that the installed program starts on its
# own, finding its library without help.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "install: $*" >&2; exit 1; }
[ -x "$prefix/bin/tavix-player" ] || fail "no program in bin"
[ -n "$(find "$prefix" -name 'libtavix-app.so*' -print -quit)" ] || fail "no App library"
desktop="$prefix/share/applications/tavix-player.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
grep -qx 'Exec=tavix-player' "$desktop" || fail "desktop entry does not start the program"
grep -qx 'Icon=tavix-player' "$desktop" || fail "desktop entry names no icon"
grep -q '^Categories=.*AudioVideo;.*TV;.*Player;' "$desktop" || fail "categories missing"
for size in 48 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/tavix-player.png"
  [ -f "$icon" ] || fail "no ${size}px icon"
done

unset LD_LIBRARY_PATH
linked=$(ldd "$prefix/bin/tavix-player" | grep libtavix-app || true)
case "$linked" in *"=> $prefix/"*) ;; *) fail "the installed program does not find the installed library: $linked" ;; esac
"$prefix/bin/tavix-player" --version | grep -q '^TAVIX IPTV Player ' || fail "--version"

# Started for real (no display needed offscreen): still running after a few seconds means
# start-up went through; timeout's 124 says it had to be stopped.
status=0
HOME="$prefix/home" XDG_CONFIG_HOME="$prefix/home/.config" XDG_CACHE_HOME="$prefix/home/.cache" \
  QT_QPA_PLATFORM=offscreen timeout 5 "$prefix/bin/tavix-player" >/dev/null 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "the installed program stopped with status $status"
echo "install: complete under a temporary prefix"
