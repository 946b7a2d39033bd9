#!/bin/sh
# The morvelin program as a shell runs it, one row a case: the environment it runs in, its
# arguments, the exit status and what it must write (an extended regular expression that the whole
# of standard output or standard error must match, one line each). The window is seen to open
# through morvelin-probe, the same program built with the start-up benchmark's probe, which quits
# after its first painted frame.
#   tests/app/command_line_test.sh PATH_TO_MORVELIN PATH_TO_MORVELIN_PROBE
set -u
program=$1
probe=$2
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# matches TEXT PATTERN: the whole text, its lines joined by \001, matches; an empty pattern only
# an empty text.
matches() {
    if [ -z "$2" ]; then [ -z "$1" ]; else printf '%s' "$1" | tr '\n' '\001' | grep -Eq "^($2)$"; fi
}

# check NAME ENV STATUS STREAM PATTERN [ARGUMENTS...]
#   ENV: none (no display, no platform), x11 (QT_QPA_PLATFORM=xcb, no display), offscreen,
#   window (offscreen, the probe's build), measuring (offscreen, with MORVELIN_EXIT_AFTER_FIRST_PAINT=1
#   set, for 3 seconds: status 124 when the window is still open then)
check() {
    name=$1 where=$2 status=$3 stream=$4 pattern=$5
    shift 5
    case $where in
    none) set -- env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" ;;
    x11) set -- env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" "$@" ;;
    offscreen) set -- timeout 30 env QT_QPA_PLATFORM=offscreen "$program" "$@" ;;
    window) set -- timeout 30 env QT_QPA_PLATFORM=offscreen "$probe" "$@" ;;
    measuring) set -- timeout 3 env QT_QPA_PLATFORM=offscreen MORVELIN_EXIT_AFTER_FIRST_PAINT=1 "$program" "$@" ;;
    esac
    "$@" >"$scratch/out" 2>"$scratch/err" </dev/null
    got=$?
    text=$(cat "$scratch/$stream")
    if [ "$got" -ne "$status" ]; then
        echo "FAIL $name: exit status $got, expected $status"
        sed 's/^/  | /' "$scratch/out" "$scratch/err"
        failures=$((failures + 1))
    elif ! matches "$text" "$pattern"; then
        echo "FAIL $name: standard $stream does not match: $pattern"
        sed 's/^/  | /' "$scratch/$stream"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}
nl=$(printf '\001')

check "--help without a display" none 0 out "Usage: [^$nl]*morvelin \[options\]$nl.*-h, --help.*-v, --version.*" --help
check "--help-all without a display" none 0 out "Usage: [^$nl]*morvelin \[options\]$nl.*--help-all.*" --help-all
check "-h without a display" none 0 out "Usage: [^$nl]*morvelin \[options\]$nl.*" -h
check "--help prints nothing on standard error" none 0 err "" --help
check "--version without a display" none 0 out "morvelin [0-9]+\.[0-9]+\.[0-9]+" --version
check "-v" none 0 out "morvelin [0-9]+\.[0-9]+\.[0-9]+" -v
check "unknown option" none 2 err "morvelin: Unknown option 'frobnicate'\.${nl}Try 'morvelin --help' for more information\." --frobnicate
check "unknown option, nothing on standard output" none 2 out "" --frobnicate
check "unknown option with a display" offscreen 2 err "morvelin: Unknown option 'x'\.${nl}Try 'morvelin --help' for more information\." -x
check "unexpected argument" offscreen 2 err "morvelin: Unexpected argument 'loan\.txt'\.${nl}Try 'morvelin --help' for more information\." loan.txt
check "no display" none 1 err "morvelin needs a graphical display \(neither DISPLAY nor WAYLAND_DISPLAY is set\)"
check "no display for the X11 platform" x11 1 err "morvelin needs a graphical display \(neither DISPLAY nor WAYLAND_DISPLAY is set\)"
check "offscreen, no display needed: the window opens" window 0 out "first-paint [0-9.]+"
check "Qt's own options still reach Qt" window 0 out "first-paint [0-9.]+" -platform offscreen -style Fusion
check "the installed program reads no measuring variable: its window stays open" measuring 124 out ""

[ "$failures" -eq 0 ] || { echo "$failures failing"; exit 1; }
