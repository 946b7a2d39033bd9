#!/bin/sh
# The layer check on the tree as it is, then on a copy with one include planted against the
# layering at a time, in every form an include can take: it must pass the first and fail each of
# the others, naming the planted file.
#   check_layers_test.sh SOURCE_DIR
set -u
src=$1
check="$src/scripts/check-layers"
failed=0

"$check" "$src" >/dev/null || { echo "FAIL: the tree itself breaks the layering:"; "$check" "$src"; failed=1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for d in runtime loan form calc ui schedule tools app; do cp -r "$src/$d" "$tmp/"; done

# plant FILE LINE EXPECTED: adds LINE to FILE (a new file when there is none), expects the check to
# fail with EXPECTED in its report, then puts FILE back as it was.
plant() {
  if [ -f "$tmp/$1" ]; then cp "$tmp/$1" "$tmp/kept"; else rm -f "$tmp/kept"; fi
  printf '%s\n' "$2" >>"$tmp/$1"
  if out=$("$check" "$tmp"); then
    echo "FAIL: $2 in $1 passed the layer check"
    failed=1
  elif ! printf '%s\n' "$out" | grep -qF "$3"; then
    echo "FAIL: $2 in $1: the report does not say \"$3\":"
    printf '%s\n' "$out"
    failed=1
  fi
  if [ -f "$tmp/kept" ]; then mv "$tmp/kept" "$tmp/$1"; else rm -f "$tmp/$1"; fi
}

plant loan/status.cpp '#include "form/emi.h"' 'loan/status.cpp:'
plant loan/schedule.h '#include "calc/loan_on_screen.h"' 'loan/ does not stand on calc/'
plant runtime/text.cpp '#include "loan/limits.h"' 'runtime/text.cpp:'
plant form/panels.cpp '#include "calc/loan_on_screen.h"' 'form/panels.cpp:'
plant tools/script/script_runner.cpp '#include "ui/main_window.h"' 'tools/script/script_runner.cpp:'
plant ui/main_window.cpp '#include "schedule/schedule_window.h"' 'ui/ does not stand on schedule/'
plant app/main.cpp '#include "schedule/linked_schedule.h"' 'app/ does not stand on schedule/'
# Every spelling of an include reaches the same file.
plant loan/status.cpp '#include <form/emi.h>' 'loan/status.cpp:'
plant calc/status.cpp '#include "../ui/main_window.h"' 'calc/ does not stand on ui/'
plant loan/schedule.cpp '#include "loan/../ui/main_window.h"' 'loan/ does not stand on ui/'
plant form/panels.cpp '#include "./../calc/loan_on_screen.h"' 'form/ does not stand on calc/'
plant loan/rules.hpp '#include "form/emi.h"' 'loan/rules.hpp:'
plant loan/rules.ipp '#include "form/emi.h"' 'loan/rules.ipp:'
plant loan/rules.cc '#include "form/emi.h"' 'loan/rules.cc:'
# The toolkit by its module names and its lower-case forms.
plant calc/status.cpp '#include <QString>' 'calc/status.cpp:'
plant calc/status.cpp '#include <QtCore/QString>' 'calc/status.cpp:'
plant calc/status.cpp '#include <QtWidgets>' 'calc/status.cpp:'
plant calc/status.cpp '#include <qstring.h>' 'calc/status.cpp:'
plant loan/rules.hpp '#include <QtCore/qglobal.h>' 'loan/rules.hpp:'

[ "$failed" -eq 0 ] && echo "layer check: passes the tree, fails every planted include"
exit "$failed"
