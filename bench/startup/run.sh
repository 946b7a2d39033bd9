#!/usr/bin/env bash
# Start-up and memory of the morvelin window against a bare Qt 6 QWidget window, in one run:
# the time from process start to the first painted frame, and the peak resident memory, as medians
# of RUNS runs each (at least 20), offscreen and on a virtual X server (Xvfb, Qt's xcb backend).
# A benchmark, not a test: it prints figures and the ratios to the bare window (goal: 1.2x at most)
# and to the window with one label (goal: 1.1x at most).
# For reference it also times the bare window with one line of text (morvelin-bare-window --label):
# the first text makes Qt load its font database, which the bare window never does; the morvelin
# window is compared with it too.
#
#   bench/startup/run.sh [BUILD_DIR [RUNS]]            (defaults: build, 25)
#
# The morvelin window is timed as morvelin-probe, the same program built with the first-paint probe
# (bench/startup/first_paint_exit.h), which the bare window carries too: each prints "first-paint
# SECONDS" after its first frame and quits. The installed morvelin has no probe. The start is the
# wall clock the moment before the launch; the launch itself (timeout and /usr/bin/time, whose
# "Maximum resident set size" is the peak memory) costs both programs alike.
# MORVELIN_BENCH_APP and MORVELIN_BENCH_BARE name other programs to compare; they must print the
# same line.
# Needs: xvfb and xauth (xvfb-run), time (/usr/bin/time), x11-utils (xprop).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/startup/common.sh
source "$here/common.sh"

# One launch of PROGRAM [ARGUMENT...] on PLATFORM: appends "MILLISECONDS KIB" to OUT, or fails.
launch() { # launch PLATFORM OUT PROGRAM [ARGUMENT...]
  local platform=$1 out=$2 program=$3 t0 painted kib
  shift 2
  t0=${EPOCHREALTIME/,/.}
  if ! QT_QPA_PLATFORM=$platform timeout 30 /usr/bin/time -v -o "$scratch/time.txt" "$@" >"$scratch/out.txt" 2>"$scratch/err.txt"; then
    echo "$program on $platform failed:" >&2
    cat "$scratch/err.txt" "$scratch/time.txt" >&2 || true
    return 1
  fi
  painted=$(sed -n 's/^first-paint //p' "$scratch/out.txt")
  if [ -z "$painted" ]; then
    echo "$program printed no first-paint line: it lacks the first-paint probe" >&2
    return 1
  fi
  kib=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$scratch/time.txt")
  awk -v a="$t0" -v b="$painted" -v k="$kib" 'BEGIN { printf "%.3f %d\n", (b - a) * 1000, k }' >>"$out"
}

# Measures the programs on PLATFORM, interleaved, after a few warm-up launches; writes
# "PLATFORM PROGRAM MEDIAN_MS MEDIAN_MIB MIN_MS MAX_MS" lines to RESULTS.
measure() { # measure PLATFORM RUNS APP BARE RESULTS
  local platform=$1 runs=$2 app=$3 bare=$4 results=$5 i name
  scratch=$(mktemp -d)
  runtime_dir "$scratch"
  for i in 1 2 3; do
    launch "$platform" "$scratch/warm" "$bare"
    launch "$platform" "$scratch/warm" "$bare" --label
    launch "$platform" "$scratch/warm" "$app"
  done
  for ((i = 0; i < runs; i++)); do
    launch "$platform" "$scratch/bare" "$bare"
    launch "$platform" "$scratch/label" "$bare" --label
    launch "$platform" "$scratch/app" "$app"
  done
  for name in bare label app; do
    printf '%s %s %s %s %s %s\n' "$platform" "$name" \
      "$(cut -d' ' -f1 "$scratch/$name" | median)" \
      "$(cut -d' ' -f2 "$scratch/$name" | median | awk '{ printf "%.2f", $1 / 1024 }')" \
      "$(cut -d' ' -f1 "$scratch/$name" | sort -g | head -n 1)" \
      "$(cut -d' ' -f1 "$scratch/$name" | sort -g | tail -n 1)" >>"$results"
  done
  rm -rf "$scratch"
}

# The same script, run again inside xvfb-run for the xcb half. An X server resets when its last
# client leaves, and the next client's connection waits for the reset (some 45 ms for Xvfb): a
# desktop never does, its window manager stays connected. So one client (xprop, waiting for
# changes of the root window) stays connected while the programs are timed, and the times are
# the programs' own, not the server's.
if [ "${1:-}" = --measure ]; then
  shift
  if [ "$1" = xcb ]; then
    xprop -root -spy >/dev/null &
    held=$!
    trap 'kill "$held" 2>/dev/null || true' EXIT
    xprop -root _NET_SUPPORTED >/dev/null 2>&1 || true  # the held client is connected by now, or soon
  fi
  measure "$@"
  exit 0
fi

build_and_runs "$0" "$@"
app=${MORVELIN_BENCH_APP:-"$build/app/morvelin-probe"}
bare=${MORVELIN_BENCH_BARE:-"$build/bench/startup/morvelin-bare-window"}
for p in "$app" "$bare"; do
  [ -x "$p" ] || { echo "$p is not built (cmake --build $build, with MORVELIN_BENCH on)" >&2; exit 1; }
done
for tool in /usr/bin/time xvfb-run timeout xprop; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps: time, xvfb, xauth, x11-utils)" >&2; exit 1; }
done

results=$(mktemp)
trap 'rm -f "$results"' EXIT
echo "Measuring $runs runs of each program offscreen, then under Xvfb ..."
measure offscreen "$runs" "$app" "$bare" "$results"
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -dpi 96 -nolisten tcp" \
  "$here/run.sh" --measure xcb "$runs" "$app" "$bare" "$results"

echo
echo "Start-up to the first painted frame and peak resident memory: medians of $runs runs each"
echo "  app:  $app"
echo "  bare: $bare"
awk -v goal=1.2 -v labelGoal=1.1 '
  { ms[$1, $2] = $3; mib[$1, $2] = $4; lo[$1, $2] = $5; hi[$1, $2] = $6
    if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 } }
  END {
    printf "%-16s %-14s %12s %16s %14s\n", "platform", "program", "first paint", "(min-max ms)", "peak RSS"
    for (i = 1; i <= n; i++) {
      p = order[i]; label = (p == "xcb") ? "xcb under Xvfb" : p
      printf "%-16s %-14s %9.1f ms %16s %10.1f MiB\n", label, "bare QWidget", ms[p, "bare"],
             sprintf("(%.1f-%.1f)", lo[p, "bare"], hi[p, "bare"]), mib[p, "bare"]
      printf "%-16s %-14s %9.1f ms %16s %10.1f MiB   (%.2fx, %.2fx)\n", label, "bare + label",
             ms[p, "label"], sprintf("(%.1f-%.1f)", lo[p, "label"], hi[p, "label"]), mib[p, "label"],
             ms[p, "label"] / ms[p, "bare"], mib[p, "label"] / mib[p, "bare"]
      printf "%-16s %-14s %9.1f ms %16s %10.1f MiB\n", label, "morvelin", ms[p, "app"],
             sprintf("(%.1f-%.1f)", lo[p, "app"], hi[p, "app"]), mib[p, "app"]
      rt = ms[p, "app"] / ms[p, "bare"]; rm = mib[p, "app"] / mib[p, "bare"]
      printf "%-16s %-14s %11.2fx %16s %13.2fx   %s\n", label, "morvelin/bare", rt, "", rm,
             (rt <= goal && rm <= goal) ? "within the goal" : "over the goal of " goal "x"
      # Beside the window with one line of text, which pays for the font database as well.
      lt = ms[p, "app"] / ms[p, "label"]; lm = mib[p, "app"] / mib[p, "label"]
      printf "%-16s %-14s %11.2fx %16s %13.2fx   %s\n", label, "morvelin/label", lt, "", lm,
             (lt <= labelGoal && lm <= labelGoal) ? "within the goal" : "over the goal of " labelGoal "x"
    }
  }' "$results"
