# Shared by the start-up benchmarks (run.sh, schedule.sh, plan_window.sh), which source it after
# setting `here`.

root=$(cd "$here/../.." && pwd)

median() { # median [FORMAT]: numbers on standard input -> their median, printed with FORMAT (%.6g)
  sort -g | awk -v format="${1:-%.6g}" '{ v[NR] = $1 } END { if (NR == 0) exit 1; m = int((NR + 1) / 2);
    printf format "\n", (NR % 2) ? v[m] : (v[m] + v[m + 1]) / 2 }'
}

# Qt wants a runtime folder of its own; without one in the environment, one inside SCRATCH.
runtime_dir() { # runtime_dir SCRATCH
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$1/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
  fi
}

# The command line of both: [BUILD_DIR [RUNS]], RUNS at least 20; sets `build` and `runs`.
build_and_runs() { # build_and_runs SCRIPT [BUILD_DIR [RUNS]]
  local script=$1
  shift
  build=$(cd "${1:-"$root/build"}" && pwd)
  runs=${2:-25}
  if ! [ "$runs" -ge 20 ] 2>/dev/null; then
    echo "usage: $script [BUILD_DIR [RUNS]]   (RUNS: 20 or more)" >&2
    exit 2
  fi
}
