#!/usr/bin/env bash
# Builds the scenario fuzzer with clang and runs it for SECONDS (default 60) with a fixed seed, the
# seed scenarios and the working corpus; exits non-zero when the fuzzer finds a breach or a crash.
#
#   fuzz/run.sh                     # the short run of `make test`
#   fuzz/run.sh 1800 -fork=6        # a long run on six cores; any libFuzzer option may follow
#   FUZZ_TARGET=plan-files fuzz/run.sh 60    # the plan file reader instead (seeds: tests/plans)
#
# FUZZ_BUILD names the build folder (default build-fuzz). The working corpus grows in
# $FUZZ_BUILD/corpus; what the fuzzer finds goes to $FUZZ_BUILD/artifacts. To replay a finding as a
# scenario: MORVELIN_FUZZ_SCENARIO=found.scn $FUZZ_BUILD/fuzz/morvelin_scenario_fuzzer ARTIFACT
# MORVELIN_WERROR=ON (as `make test` sets it under CI) makes every warning an error.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

seconds=${1:-60}
[ $# -gt 0 ] && shift
build=${FUZZ_BUILD:-build-fuzz}
case "$build" in /*) ;; *) build="$root/$build" ;; esac

generator=()
[ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DMORVELIN_FUZZ=ON -DMORVELIN_UI=OFF -DMORVELIN_BENCH=OFF -DBUILD_TESTING=OFF \
  -DMORVELIN_WERROR="${MORVELIN_WERROR:-OFF}" >/dev/null
if ! cmake --build "$build" --target help | grep -q morvelin_scenario_fuzzer; then
  echo "fuzz/run.sh: no fuzzer target: the build needs clang and the top-level CMakeLists.txt must add" \
       "fuzz/ when MORVELIN_FUZZ is on" >&2
  exit 2
fi
case "${FUZZ_TARGET:-scenarios}" in
  scenarios)
    target=morvelin_scenario_fuzzer corpus="$build/corpus" dict="$root/fuzz/scenario.dict" max_len=4096
    seeds=("$root/fuzz/seeds" "$root/tests/scenarios" "$root/examples") ;;
  plan-files)
    target=morvelin_plan_file_fuzzer corpus="$build/corpus-plan-files" dict="$root/fuzz/plan_file.dict" max_len=8192
    seeds=("$root/tests/plans") ;;
  *) echo "fuzz/run.sh: FUZZ_TARGET is scenarios or plan-files" >&2; exit 2 ;;
esac
cmake --build "$build" --target "$target"

mkdir -p "$corpus" "$build/artifacts"
# A copy runs, so that a rebuild during a long run does not pull the program away under its jobs.
fuzzer="$build/$target.$$"
cp "$build/fuzz/$target" "$fuzzer"
trap 'rm -f "$fuzzer"' EXIT
# libFuzzer writes its job logs into the working folder.
cd "$build"
"$fuzzer" -seed=1 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len="$max_len" -dict="$dict" -artifact_prefix="$build/artifacts/" -print_final_stats=1 \
  "$@" "$corpus" "${seeds[@]}"
