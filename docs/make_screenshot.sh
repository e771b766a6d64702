#!/bin/sh
# Takes the pictures of the real window in docs/, on a virtual X server
# (Debian's xvfb) with a compositing manager (xcompmgr), as on a current
# desktop; xdotool clicks the window's own buttons:
#   window.png          idle, once its fade-in is over;
#   window-running.png  during a folder run, with "k / n" beside the status;
#   window-failure.png  the message of a presentation that cannot be read.
# Needs xvfb, xcompmgr, xdotool, x11-utils and python3-pil (scripts/install-deps.sh
# installs them) and the built programs.
#
#   docs/make_screenshot.sh [BUILD_DIR]      (default: build)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
program=$build/calvenne
for p in calvenne calvenne-window calvenne-pictures; do
    [ -x "$build/$p" ] || { echo "no $build/$p: build it first" >&2; exit 1; }
done

# A display number nobody else uses; Xvfb refuses one that is taken.
display=:$((90 + $$ % 9))
width=800
height=600
work=$(mktemp -d)
export DISPLAY=$display QT_QPA_PLATFORM=xcb

Xvfb "$display" -screen 0 "${width}x${height}x24" -nolisten tcp &
xvfb=$!
compositor=
window=
cleanup() {
    [ -n "$window" ] && kill "$window" 2>/dev/null
    [ -n "$compositor" ] && kill "$compositor" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
sleep 1
xcompmgr &
compositor=$!
sleep 1

# Starts the window (on the folder $1, if given) and waits for the end of
# its fade-in (a click during it is dropped), however busy the machine.
start() {
    "$program" "$@" 2>/dev/null &
    window=$!
    id=
    while [ -z "$id" ]; do
        sleep 0.2
        id=$(xdotool search --onlyvisible --pid "$window" | head -1)
    done
    until xprop -id "$id" _NET_WM_WINDOW_OPACITY | grep -q ' = 4294967295$'; do
        sleep 0.2
    done
}
stop() {
    kill "$window" 2>/dev/null || true
    wait "$window" 2>/dev/null || true
    window=
}
click_convert() { xdotool mousemove --window "$id" 328 244 click 1; }

# The window stands in the middle of the screen, 419 x 327 pixels; a shot
# takes it with a margin of the (black) desktop around its shape, and a
# message box wherever it stands.
shot() {
    /usr/bin/python3 - "$1" "$width" "$height" "$2" <<'PY'
import sys
from PIL import ImageGrab

out, width, height, margin = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
left = width // 2 - 209 - margin
top = height // 2 - 163 - margin
shot = ImageGrab.grab(xdisplay=None).crop((left, top, left + 419 + 2 * margin, top + 327 + 2 * margin))
shot.save(out, optimize=True)
PY
    echo "wrote $1"
}

start
shot "$here/window.png" 12
stop

mkdir "$work/decks"
for i in $(seq -w 1 60); do
    cp "$here/../assets/sample-deck/sample.ppt" "$work/decks/talk-$i.ppt"
done
start "$work/decks"
click_convert
# A few decks done, the next under way.
while [ ! -d "$work/decks/talk-03" ]; do sleep 0.05; done
shot "$here/window-running.png" 12
stop

mkdir "$work/broken"
printf 'not a presentation' > "$work/broken/notes.ppt"
start "$work/broken"
click_convert
sleep 3
shot "$here/window-failure.png" 60
stop
