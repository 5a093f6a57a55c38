#!/usr/bin/env bash
# The window where there is no display: SDL falls back to a video driver that shows nothing, and
# the program refuses with the ways on (exit 2) before the game starts, unless SDL_VIDEODRIVER
# asked for such a driver, which then runs.
#   no-display.sh EXE unasked            SDL_VIDEODRIVER unset: refused
#   no-display.sh EXE offscreen|dummy    SDL_VIDEODRIVER set to it: the window runs its frames
# Skipped (exit 77) in a build without the window.
set -uo pipefail
exe=$1
driver=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# As in the window test: the libraries SDL loads keep allocations LeakSanitizer cannot name.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

fail() {
    echo "$driver: $1"
    sed 's/^/  | /' "$tmp/err"
    exit 1
}

# A few frames of the window with no X or Wayland display to show it on.
asked=(SDL_VIDEODRIVER="$driver")
[ "$driver" = unasked ] && asked=(-u SDL_VIDEODRIVER)
rc=0
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR "${asked[@]}" \
    "$exe" --quit-after-frames 10 --size 320x240 --seed 1 --trace --data-dir "$tmp/data" \
    >"$tmp/out" 2>"$tmp/err" || rc=$?
if grep -q "built without SDL2" "$tmp/err"; then
    echo "built without the window: no-display test skipped"
    exit 77
fi

if [ "$driver" != unasked ]; then
    [ "$rc" = 0 ] || fail "exit $rc, not 0"
    grep -q "^scene run SplashScreen$" "$tmp/out" || fail "the splash screen never ran"
    test -s "$tmp/data/UserDefault.store" || fail "the launch wrote no store"
    echo "$driver asked for: the window ran its frames"
    exit 0
fi

if [ "$rc" = 1 ] && grep -q "cannot start SDL video" "$tmp/err"; then
    echo "this SDL does not fall back to a driver without a display: no-display test skipped"
    exit 77
fi
[ "$rc" = 2 ] || fail "exit $rc, not 2"
for way in "xvfb-run scripts/play.sh" "--headless" "--script" "--frames"; do
    grep -qF -- "$way" "$tmp/err" || fail "the message does not name $way"
done
! grep -q "^scene run" "$tmp/out" || fail "the game started all the same"
test ! -e "$tmp/data/UserDefault.store" || fail "the game wrote its store all the same"
echo "no display: refused with exit 2 and the ways on"
