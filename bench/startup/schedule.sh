#!/usr/bin/env bash
# The repayment schedule's window on a loan of 9999 instalments: medians of RUNS runs (at least 20)
# of morvelin-schedule-window, each a fresh process, offscreen and on a virtual X server (Xvfb,
# Qt's xcb backend), of three times:
#   open    the Schedule command to the first painted frame: 10000 rows computed, table and both
#           charts filled, laid out and painted (goal: under 150 ms under Xvfb);
#   scroll  a jump to the last row, painted (the rows are only read, never computed again);
#   follow  a new rate calculated on the main panel, the new schedule painted.
# A benchmark, not a test: it prints figures and whether the open time is within the goal.
#
#   bench/startup/schedule.sh [BUILD_DIR [RUNS]]            (defaults: build, 25)
#
# Needs: xvfb and xauth (xvfb-run).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/startup/common.sh
source "$here/common.sh"

# Runs the program RUNS times on PLATFORM after two warm-up runs; appends "PLATFORM NAME MS" lines.
measure() { # measure PLATFORM RUNS PROGRAM RESULTS
  local platform=$1 runs=$2 program=$3 results=$4 i
  local scratch
  scratch=$(mktemp -d)
  runtime_dir "$scratch"
  for ((i = 0; i < runs + 2; i++)); do
    if ! QT_QPA_PLATFORM=$platform timeout 60 "$program" >"$scratch/out.txt" 2>"$scratch/err.txt"; then
      echo "$program on $platform failed:" >&2
      cat "$scratch/err.txt" >&2
      return 1
    fi
    [ "$i" -lt 2 ] || sed "s/^/$platform /" "$scratch/out.txt" >>"$results"
  done
  rm -rf "$scratch"
}

if [ "${1:-}" = --measure ]; then
  shift
  measure "$@"
  exit 0
fi

build_and_runs "$0" "$@"
program="$build/bench/startup/morvelin-schedule-window"
[ -x "$program" ] || { echo "$program is not built (cmake --build $build)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (scripts/install-deps: xvfb, xauth)" >&2; exit 1; }

results=$(mktemp)
trap 'rm -f "$results"' EXIT
echo "Measuring $runs runs offscreen, then under Xvfb ..."
measure offscreen "$runs" "$program" "$results"
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -dpi 96 -nolisten tcp" \
  "$here/schedule.sh" --measure xcb "$runs" "$program" "$results"

echo
echo "The schedule window on 9999 instalments: medians of $runs runs (min-max), in ms"
for platform in offscreen xcb; do
  label=$platform
  [ "$platform" = xcb ] && label="xcb under Xvfb"
  line=$(printf '%-16s' "$label")
  for name in open scroll follow; do
    values=$(awk -v p="$platform" -v n="$name" '$1 == p && $2 == n { print $3 }' "$results")
    line+=$(printf '  %s %6s (%s-%s)' "$name" "$(median %.1f <<<"$values")" \
      "$(sort -g <<<"$values" | head -n 1)" "$(sort -g <<<"$values" | tail -n 1)")
  done
  echo "$line"
done
open_xcb=$(awk '$1 == "xcb" && $2 == "open" { print $3 }' "$results" | median %.1f)
awk -v ms="$open_xcb" 'BEGIN { if (ms < 150) print "open under Xvfb: " ms " ms, within the goal of 150 ms";
  else print "open under Xvfb: " ms " ms, over the goal of 150 ms" }'
