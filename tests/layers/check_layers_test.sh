#!/bin/sh
# The layer check on the tree as it is, then on copies with one include planted against the
# layering each: it must pass the first and fail each of the others, naming the planted file.
#   check_layers_test.sh SOURCE_DIR
set -u
src=$1
check="$src/scripts/check-layers"
failed=0

"$check" "$src" >/dev/null || { echo "FAIL: the tree itself breaks the layering:"; "$check" "$src"; failed=1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# plant FILE LINE EXPECTED: copies the layers, appends LINE to FILE and expects the check to fail
# with EXPECTED in its report.
plant() {
  rm -rf "$tmp/tree" && mkdir -p "$tmp/tree"
  for d in runtime loan form calc ui schedule tools app; do cp -r "$src/$d" "$tmp/tree/"; done
  printf '%s\n' "$2" >>"$tmp/tree/$1"
  if out=$("$check" "$tmp/tree"); then
    echo "FAIL: $2 in $1 passed the layer check"
    failed=1
  elif ! printf '%s\n' "$out" | grep -qF "$3"; then
    echo "FAIL: $2 in $1: the report does not say \"$3\":"
    printf '%s\n' "$out"
    failed=1
  fi
}

plant loan/status.cpp '#include "form/emi.h"' 'loan/status.cpp:'
plant loan/schedule.h '#include "calc/loan_on_screen.h"' 'loan/ does not stand on calc/'
plant runtime/text.cpp '#include "loan/limits.h"' 'runtime/text.cpp:'
plant form/panels.cpp '#include "calc/loan_on_screen.h"' 'form/panels.cpp:'
plant calc/status.cpp '#include <QString>' 'calc/status.cpp:'
plant tools/script/script_runner.cpp '#include "ui/main_window.h"' 'tools/script/script_runner.cpp:'
plant ui/main_window.cpp '#include "schedule/schedule_window.h"' 'ui/ does not stand on schedule/'
plant app/main.cpp '#include "schedule/linked_schedule.h"' 'app/ does not stand on schedule/'

[ "$failed" -eq 0 ] && echo "layer check: passes the tree, fails every planted include"
exit "$failed"
