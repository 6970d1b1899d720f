#!/bin/sh
# The real window on a virtual 1920x1080 display: it keeps its place beside the save and opens
# there again, and one saved off the display opens centred at no less than the minimum size.
# Usage: window_place_test.sh FARMISLE (run under xvfb-run)
set -eu
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
settings="$work/save.db-window.json"
fail() { echo "window test: $*" >&2; [ -f "$settings" ] && cat "$settings" >&2; exit 1; }
run() { ASAN_OPTIONS=detect_leaks=0 "$game" --frames 10 --save "$work/save.db" >/dev/null 2>"$work/err.txt" || { cat "$work/err.txt" >&2; fail "the game did not run"; }; }
field() { sed -n "s/^ *\"$1\": \\(.*\\),\\{0,1\\}\$/\\1/p" "$settings" | tr -d ','; }
expect() { [ "$(field "$1")" = "$2" ] || fail "$1 is $(field "$1"), not $2"; }

run
[ -f "$settings" ] || fail "no settings beside the save"
expect w 1280
expect h 720
display="$(field display)"

printf '{"x": 100, "y": 80, "w": 900, "h": 500, "fullscreen": false, "display": %s, "displayIndex": 0}\n' "$display" >"$settings"
run
expect x 100
expect y 80
expect w 900
expect h 500
expect fullscreen false

printf '{"x": 50000, "y": 40000, "w": 300, "h": 100, "fullscreen": false, "display": %s, "displayIndex": 0}\n' "$display" >"$settings"
run
expect w 640
expect h 360
expect x 640
expect y 360
# Full screen comes back as full screen, over the windowed place it keeps.
printf '{"x": 100, "y": 80, "w": 900, "h": 500, "fullscreen": true, "display": %s, "displayIndex": 0}\n' "$display" >"$settings"
run
expect fullscreen true
expect w 900
expect h 500
echo "window test: ok"
