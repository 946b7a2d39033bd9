#!/usr/bin/env bash
# A change of a plan of 9999 monthly installments added, edited and removed in the schedule window,
# and a plan file of 9998 changes opened, table, summary and charts painted (morvelin-plan-window-bench, Google Benchmark), offscreen and
# on a virtual X server (Xvfb, Qt's xcb backend). A benchmark, not a test: it prints the figures,
# and the core's time for that plan alone beside them (morvelin_bench), for the share of the window.
# Goal: under 50 ms each.
#
#   bench/startup/plan_window.sh [BUILD_DIR]            (default: build)
#
# Needs: xvfb and xauth (xvfb-run).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/startup/common.sh
source "$here/common.sh"
build=$(cd "${1:-"$root/build"}" && pwd)
cmake --build "$build" --target morvelin-plan-window-bench morvelin_bench >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
runtime_dir "$scratch"

bench=$build/bench/startup/morvelin-plan-window-bench
echo "== the core: the plan, and its comparison"
"$build/bench/morvelin_bench" --benchmark_filter='PlanWithAnExtraPayment|ComparisonOfThatPlan' 2>/dev/null | grep -E '^[A-Z]'
echo "== the window, offscreen"
QT_QPA_PLATFORM=offscreen "$bench" 2>/dev/null | grep -E 'Change|Open'
echo "== the window, on Xvfb"
QT_QPA_PLATFORM=xcb xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" "$bench" 2>/dev/null |
  grep -E 'Change|Open'
