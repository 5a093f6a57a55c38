#!/usr/bin/env bash
# Opens the game's window on a virtual X display, lets it draw a few frames and close itself.
# Skipped (exit 77) where Xvfb is not installed (Debian package xvfb).
set -euo pipefail
exe=$1
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run not found (install the Debian package xvfb): window test skipped"
    exit 77
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# The software renderer needs no GL driver on the virtual display. In the sanitized build leak
# checking is off for this run only: the X and D-Bus libraries SDL loads and unloads again keep
# allocations that LeakSanitizer can no longer name (the headless tests check our own leaks).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
out=$(SDL_RENDER_DRIVER=software xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$exe" --quit-after-frames 30 --size 640x480 --seed 1 --trace --data-dir "$data")
echo "$out"
grep -q "^scene run SplashScreen$" <<<"$out" || { echo "the splash screen never ran"; exit 1; }
test -s "$data/UserDefault.store" || { echo "the launch wrote no store"; exit 1; }
echo "window opened, drew 30 frames and closed"
