#!/usr/bin/env bash
# Builds the scenario fuzzer with clang and runs it for SECONDS (default 60) with a fixed seed, the
# seed scenarios and the working corpus; exits non-zero when the fuzzer finds a breach or a crash.
#
#   fuzz/run.sh                     # the short run of `make test`
#   fuzz/run.sh 1800 -fork=6        # a long run on six cores; any libFuzzer option may follow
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
cmake --build "$build" --target morvelin_scenario_fuzzer

mkdir -p "$build/corpus" "$build/artifacts"
# A copy runs, so that a rebuild during a long run does not pull the program away under its jobs.
fuzzer="$build/morvelin_scenario_fuzzer.$$"
cp "$build/fuzz/morvelin_scenario_fuzzer" "$fuzzer"
trap 'rm -f "$fuzzer"' EXIT
# libFuzzer writes its job logs into the working folder.
cd "$build"
"$fuzzer" -seed=1 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=4096 -dict="$root/fuzz/scenario.dict" -artifact_prefix="$build/artifacts/" -print_final_stats=1 \
  "$@" "$build/corpus" "$root/fuzz/seeds" "$root/tests/scenarios" "$root/examples"
