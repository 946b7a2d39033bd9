#!/bin/sh
# Renders the window's states (main panel after a calculation, status panel, notes, about, busy
# overlay, the repayment schedule by instalment and by year, a plan on it) to PNG files in
# docs/screenshots/, on a virtual X server with Qt's real X11 backend (the schedule on a screen
# wide enough for it); then the main panel once more under a dark GTK theme (GNOME's platform
# theme plugin, Debian's qt6-gtk-platformtheme) and at 1.5 times the size, as a desktop with
# fractional scaling shows it.
#   tools/screenshots/render.sh [BUILD_DIR]     (default: build)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-"$root/build"}
cmake --build "$build" --target morvelin-screenshots
out="$root/docs/screenshots"
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# shot DIR SCREEN [VAR=VALUE ...]: renders every state into DIR on a screen of SCREEN pixels with
# the environment given.
shot() {
    dir=$1
    screen=$2
    shift 2
    # 96 dpi, so that 15 twips are one pixel and the fonts have their laid-out sizes.
    env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_AUTO_SCREEN_SCALE_FACTOR=0 "$@" \
        xvfb-run --auto-servernum --server-args="-screen 0 ${screen}x24 -dpi 96" \
        "$build/tools/screenshots/morvelin-screenshots" "$dir"
}

shot "$out" 1024x768
mkdir -p "$scratch/dark" "$scratch/scaled" "$scratch/wide"
# The repayment schedule opens beside the calculator with its table's whole row where the screen
# has room for both.
shot "$scratch/wide" 1920x1080
for name in schedule-by-instalment schedule-by-year schedule-plan; do
    cp "$scratch/wide/$name.png" "$out/$name.png"
    echo "$out/$name.png"
done
shot "$scratch/dark" 1024x768 QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
cp "$scratch/dark/main-panel.png" "$out/main-panel-gtk-dark.png"
# The window opens at the same place on the screen, in pixels scaled with it.
shot "$scratch/scaled" 1600x1200 QT_SCALE_FACTOR=1.5
cp "$scratch/scaled/main-panel.png" "$out/main-panel-1.5x.png"
echo "$out/main-panel-gtk-dark.png"
echo "$out/main-panel-1.5x.png"
