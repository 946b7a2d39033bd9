#!/usr/bin/env bash
# Where the start-up goes, counted rather than timed: the instructions (valgrind's callgrind) that
# morvelin-probe and the bare window with one label (morvelin-bare-window --label) each run up to
# their first painted frame, offscreen, by library, side by side with the difference. Counts barely
# change from run to run, so that they compare two builds on a busy machine, where times do not.
# A profile, not a test; bench/README.md tells what the figures mean.
#
#   bench/startup/profile.sh [BUILD_DIR [OUT_DIR]]     (defaults: build, a temporary folder)
#
# OUT_DIR keeps callgrind's files (app.out, label.out) for callgrind_annotate.
# Needs: valgrind.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/startup/common.sh
source "$here/common.sh"

build=$(cd "${1:-"$root/build"}" && pwd)
app=${MORVELIN_BENCH_APP:-"$build/app/morvelin-probe"}
bare="$build/bench/startup/morvelin-bare-window"
for p in "$app" "$bare"; do
  [ -x "$p" ] || { echo "$p is not built (cmake --build $build, with MORVELIN_BENCH on)" >&2; exit 1; }
done
command -v valgrind >/dev/null || { echo "valgrind is missing" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
out=${2:-$scratch}
mkdir -p "$out"
runtime_dir "$scratch"

# The instructions a program's own code ran in each library: "INSTRUCTIONS LIBRARY" lines.
by_library() { # by_library CALLGRIND_OUT
  callgrind_annotate --inclusive=no --threshold=100 "$1" 2>/dev/null | awk '
    /^ *[0-9,]+ .*\[\/.*\]$/ {
      n = $1; gsub(",", "", n); lib = $0; sub(/.*\[/, "", lib); sub(/\]$/, "", lib); sub(/.*\//, "", lib)
      sub(/\.so.*/, "", lib); sum[lib] += n }
    END { for (lib in sum) print sum[lib], lib }'
}

for name in app label; do
  if [ "$name" = app ]; then set -- "$app"; else set -- "$bare" --label; fi
  QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$out/$name.out" "$@" \
    >"$scratch/$name.stdout" 2>"$scratch/$name.err" || { cat "$scratch/$name.err" >&2; exit 1; }
  grep -q '^first-paint ' "$scratch/$name.stdout" || { echo "$1 printed no first-paint line" >&2; exit 1; }
  by_library "$out/$name.out" >"$scratch/$name.libs"
  # The whole count; what no library claims is mostly code inlined from headers.
  total=$(sed -n 's/^==[0-9]*== Collected : //p' "$scratch/$name.err")
  awk -v total="$total" '{ s += $1 } END { print total - s, "(no library named)" }' \
    "$scratch/$name.libs" >>"$scratch/$name.libs"
  echo "$total (total)" >>"$scratch/$name.libs"
done

echo "Instructions to the first painted frame, offscreen (millions), by library"
echo "  app:   $app"
echo "  label: $bare --label"
awk '
  FNR == 1 { file++ }
  { n1 = $1; $1 = ""; l = substr($0, 2); v[file, l] = n1; if (!(l in seen)) { seen[l] = 1; libs[++n] = l } }
  END {
    printf "%-28s %10s %10s %10s\n", "library", "app", "label", "app-label"
    for (i = 1; i <= n; i++) {
      l = libs[i]; a = v[1, l] / 1e6; b = v[2, l] / 1e6
      if (l != "(total)" && (a - b >= 0.05 || b - a >= 0.05 || a >= 1))
        printf "%-28s %10.2f %10.2f %+10.2f\n", l, a, b, a - b
    }
    a = v[1, "(total)"]; b = v[2, "(total)"]
    printf "%-28s %10.2f %10.2f %+10.2f   (%.2fx)\n", "total", a / 1e6, b / 1e6, (a - b) / 1e6, a / b
  }' <(sort -rn "$scratch/app.libs") "$scratch/label.libs"
