#!/bin/sh
# Takes docs/window.png: a picture of the real window, started in a virtual
# X server (Debian's xvfb) and photographed once its fade-in is over.
# Needs xvfb and python3-pil (scripts/install-deps.sh installs both).
#
#   docs/make_screenshot.sh [BUILD_DIR]      (default: build)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
program=$build/calvenne-window
[ -x "$program" ] || { echo "no $program: build the calvenne-window target first" >&2; exit 1; }

# A display number nobody else uses; Xvfb refuses one that is taken.
display=:$((90 + $$ % 9))
width=640
height=480

Xvfb "$display" -screen 0 "${width}x${height}x24" -nolisten tcp &
xvfb=$!
window=
cleanup() {
    [ -n "$window" ] && kill "$window" 2>/dev/null
    kill "$xvfb" 2>/dev/null
}
trap cleanup EXIT
sleep 1

DISPLAY=$display QT_QPA_PLATFORM=xcb "$program" &
window=$!
# The fade-in takes 85 steps of 10 ms; give it ample time on a busy machine.
sleep 4

# The window stands in the middle of the screen, 419 x 327 pixels; the shot
# takes it with a margin of the (black) desktop around its shape.
DISPLAY=$display /usr/bin/python3 - "$here/window.png" "$width" "$height" <<'PY'
import sys
from PIL import ImageGrab

out, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
left = width // 2 - 209 - 12
top = height // 2 - 163 - 12
shot = ImageGrab.grab(xdisplay=None).crop((left, top, left + 419 + 24, top + 327 + 24))
shot.save(out, optimize=True)
PY
echo "wrote $here/window.png"
