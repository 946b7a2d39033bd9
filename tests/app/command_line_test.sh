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
# An X display that cannot exist: a socket path with no folder to hold it (a display number such as
# :55 may be served by another X server on a shared machine).
nox=/nonexistent/morvelin-no-x-server:0
weston_pid=
trap '[ -z "$weston_pid" ] || { kill "$weston_pid"; wait "$weston_pid"; } 2>/dev/null; rm -rf "$scratch"' EXIT
# In the sanitizer build, the leak check leaves out what the X11 and Wayland client libraries keep
# to the end of the process (as the window tests on those platforms do).
x11_leaks=LSAN_OPTIONS=suppressions=$(cd "$(dirname "$0")/.." && pwd)/lsan.supp
plans=$(cd "$(dirname "$0")/../plans" && pwd)
wayland_leaks=LSAN_OPTIONS=detect_leaks=0

# matches TEXT PATTERN: the whole text, its lines joined by \001, matches; an empty pattern only
# an empty text.
matches() {
    if [ -z "$2" ]; then [ -z "$1" ]; else printf '%s' "$1" | tr '\n' '\001' | grep -Eq "^($2)$"; fi
}

# check NAME ENV STATUS STREAM PATTERN [ARGUMENTS...]
#   ENV: none (no display, no platform), full (as none, standard output a full disk), x11
#   (QT_QPA_PLATFORM=xcb, no display), offscreen, window (offscreen, the probe's build), measuring
#   (offscreen, with MORVELIN_EXIT_AFTER_FIRST_PAINT=1 set, for 3 seconds: status 124 when the window
#   is still open then); displays that cannot be reached: no-x (DISPLAY=$nox, Qt choosing
#   the platform), no-x-for-x11 (DISPLAY=$nox, QT_QPA_PLATFORM=xcb), no-wayland (QT_QPA_PLATFORM=wayland,
#   a socket that no compositor listens on), no-display-of-a-wayland-session (both, Qt choosing);
#   displays that can: xvfb (a virtual X server, the probe's build), weston (a headless compositor,
#   the probe's build)
check() {
    name=$1 where=$2 status=$3 stream=$4 pattern=$5
    shift 5
    out=$scratch/out
    nowhere="XDG_RUNTIME_DIR=$scratch WAYLAND_DISPLAY=morvelin-none"
    case $where in
    none) set -- env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" ;;
    full)
        out=/dev/full
        set -- env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"
        ;;
    x11) set -- env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" "$@" ;;
    offscreen) set -- timeout 30 env QT_QPA_PLATFORM=offscreen "$program" "$@" ;;
    window) set -- timeout 30 env QT_QPA_PLATFORM=offscreen "$probe" "$@" ;;
    measuring) set -- timeout 3 env QT_QPA_PLATFORM=offscreen MORVELIN_EXIT_AFTER_FIRST_PAINT=1 "$program" "$@" ;;
    no-x) set -- timeout 30 env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE DISPLAY=$nox "$program" "$@" ;;
    no-x-for-x11) set -- timeout 30 env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY=$nox "$program" "$@" ;;
    no-wayland) set -- timeout 30 env -u DISPLAY QT_QPA_PLATFORM=wayland $nowhere "$program" "$@" ;;
    no-display-of-a-wayland-session)
        set -- timeout 30 env -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland DISPLAY=$nox $nowhere "$program" "$@" ;;
    xvfb)
        set -- timeout 30 xvfb-run --auto-servernum env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
            "$x11_leaks" "$probe" "$@" ;;
    weston)
        set -- timeout 30 env -u DISPLAY QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$scratch/run" \
            WAYLAND_DISPLAY=morvelin-test "$wayland_leaks" "$probe" "$@" ;;
    esac
    rm -f "$scratch/out" "$scratch/err"
    "$@" >"$out" 2>"$scratch/err" </dev/null
    got=$?
    text=$(cat "$scratch/$stream")
    if [ "$got" -ne "$status" ]; then
        echo "FAIL $name: exit status $got, expected $status"
        sed 's/^/  | /' "$scratch/out" "$scratch/err" 2>/dev/null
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

# The usage line names the program, not the path it was started by.
check "--help without a display" none 0 out "Usage: morvelin \[options\] \[FILE\]$nl.*-h, --help.*-v, --version.*" --help
check "--help-all without a display" none 0 out "Usage: morvelin \[options\] \[FILE\]$nl.*--help-all.*" --help-all
check "-h without a display" none 0 out "Usage: morvelin \[options\] \[FILE\]$nl.*" -h
check "--help describes the plan file" none 0 out ".*Arguments:${nl}  FILE +A plan file \(\.morvelin\) to open.*" --help
check "--help prints nothing on standard error" none 0 err "" --help
check "--version without a display" none 0 out "morvelin [0-9]+\.[0-9]+\.[0-9]+" --version
check "-v" none 0 out "morvelin [0-9]+\.[0-9]+\.[0-9]+" -v
# Text that cannot be written is a failure, said on standard error.
check "--help to a full disk" full 1 err "morvelin: cannot write to standard output: .+" --help
check "--help-all to a full disk" full 1 err "morvelin: cannot write to standard output: .+" --help-all
check "--version to a full disk" full 1 err "morvelin: cannot write to standard output: .+" --version
check "unknown option" none 2 err "morvelin: Unknown option 'frobnicate'\.${nl}Try 'morvelin --help' for more information\." --frobnicate
check "unknown option, nothing on standard output" none 2 out "" --frobnicate
check "unknown option with a display" offscreen 2 err "morvelin: Unknown option 'x'\.${nl}Try 'morvelin --help' for more information\." -x
check "a second file" offscreen 2 err "morvelin: Unexpected argument 'loan\.txt'\.${nl}Try 'morvelin --help' for more information\." \
    plan.morvelin loan.txt
check "a second file, nothing on standard output" offscreen 2 out "" plan.morvelin loan.txt
check "no display" none 1 err "morvelin needs a graphical display \(neither DISPLAY nor WAYLAND_DISPLAY is set\)"
check "no display for the X11 platform" x11 1 err "morvelin needs a graphical display \(neither DISPLAY nor WAYLAND_DISPLAY is set\)"
# A display that is named but cannot be reached is said so before Qt would abort.
check "unreachable X display" no-x 1 err "morvelin: cannot open display $nox"
check "unreachable X display, nothing on standard output" no-x 1 out ""
check "unreachable X display for the X11 platform" no-x-for-x11 1 err "morvelin: cannot open display $nox"
check "unreachable X display named by -display" x11 1 err "morvelin: cannot open display $nox" -display "$nox"
check "unreachable Wayland display" no-wayland 1 err "morvelin: cannot connect to the Wayland display morvelin-none"
check "neither display of a Wayland session" no-display-of-a-wayland-session 1 err \
    "morvelin: cannot connect to the Wayland display morvelin-none${nl}morvelin: cannot open display $nox"
check "offscreen, no display needed: the window opens" window 0 out "first-paint [0-9.]+"
check "Qt's own options still reach Qt" window 0 out "first-paint [0-9.]+" -platform offscreen -style Fusion
# A plan file opens in the window (the plan itself: tests/ui/plan_window_test.cpp), also after Qt's options.
check "a plan file: the window opens" window 0 out "first-paint [0-9.]+" "$plans/mortgage.morvelin"
check "a plan file after Qt's options" window 0 out "first-paint [0-9.]+" -style Fusion "$plans/mortgage.morvelin"
check "a file that is no plan: the window opens to say so" window 0 out "first-paint [0-9.]+" "$plans/not-json.morvelin"
check "the installed program reads no measuring variable: its window stays open" measuring 124 out ""
# The window opens with Qt Widgets alone: the schedule window's module, and Qt Charts and Qt Print
# Support (with Qt OpenGL beneath them) that it links, wait until the schedule first opens. The
# dynamic loader names every library it loads (LD_DEBUG=files), Qt Widgets among them.
LD_DEBUG=files timeout 30 env QT_QPA_PLATFORM=offscreen "$probe" >"$scratch/out" 2>"$scratch/loaded" </dev/null
got=$?
loaded=$(sed -n 's/.*file=\([^ ]*\) .*needed by.*/\1/p; s/.*file=\([^ ]*\) .*dynamically loaded by.*/\1/p' "$scratch/loaded" | sort -u)
if [ "$got" -ne 0 ] || ! grep -q '^first-paint ' "$scratch/out" || ! printf '%s\n' "$loaded" | grep -q '^libQt6Widgets'; then
    echo "FAIL the window opens without the schedule's libraries: status $got, or no first frame, or no loader log"
    failures=$((failures + 1))
else
    unwanted=$(printf '%s\n' "$loaded" | grep -E '(^|/)(libQt6Charts|libQt6PrintSupport|libQt6OpenGL|morvelin-schedule)' || true)
    if [ -n "$unwanted" ]; then
        echo "FAIL the window opens without the schedule's libraries: it loaded" $unwanted
        failures=$((failures + 1))
    else
        echo "ok   the window opens without the schedule's libraries (Qt Charts, Qt Print Support)"
    fi
fi
# Displays that can be reached still open the window.
if command -v xvfb-run >/dev/null 2>&1; then
    check "a virtual X server: the window opens" xvfb 0 out "first-paint [0-9.]+"
else
    echo "skip a virtual X server: no xvfb-run"
fi
if command -v weston >/dev/null 2>&1; then
    mkdir -m 700 "$scratch/run"
    XDG_RUNTIME_DIR=$scratch/run weston --backend=headless-backend.so --socket=morvelin-test --idle-time=0 \
        >/dev/null 2>&1 </dev/null &
    weston_pid=$!
    tries=0
    while [ ! -S "$scratch/run/morvelin-test" ] && [ "$tries" -lt 100 ] && kill -0 "$weston_pid" 2>/dev/null; do
        sleep 0.1
        tries=$((tries + 1))
    done
    check "a Wayland compositor: the window opens" weston 0 out "first-paint [0-9.]+"
else
    echo "skip a Wayland compositor: no weston"
fi

[ "$failures" -eq 0 ] || { echo "$failures failing"; exit 1; }
