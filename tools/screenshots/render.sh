#!/bin/sh
# Renders the window's states (main panel after a calculation, status panel, notes, about, busy
# overlay) to PNG files in docs/screenshots/, on a virtual X server with Qt's real X11 backend.
#   tools/screenshots/render.sh [BUILD_DIR]     (default: build)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-"$root/build"}
cmake --build "$build" --target morvelin-screenshots
mkdir -p "$root/docs/screenshots"
# 96 dpi, so that 15 twips are one pixel and the fonts have their laid-out sizes.
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_AUTO_SCREEN_SCALE_FACTOR=0 \
    xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -dpi 96" \
    "$build/tools/screenshots/morvelin-screenshots" "$root/docs/screenshots"
