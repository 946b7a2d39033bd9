#!/bin/sh
# morvelin-script as a shell runs it, one row a case: its arguments, the exit status and what it
# must write (an extended regular expression that the whole of standard output or standard error
# must match, its lines joined by \001). The scenario files are written here, in a scratch folder.
#   tests/tools/morvelin_script_test.sh PATH_TO_MORVELIN_SCRIPT
set -u
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1

printf '## case typed\ntype Text2 5\n#> {"controls": {"Text2": {"text": "5"}}}\n' >pass.scn
printf '## case typed\ntype Text2 5\n#> {"controls": {"Text2": {"text": "6"}}}\n' >mismatch.scn
printf '## case a\n#> {}\n## case a\n#> {}\n' >broken.scn
printf 'type Text2 5\ndump\n' >dump.scn
printf 'type Text2 5\nwobble\n' >unknown.scn
: >empty.scn
mkdir folder.scn
# Plan files: a pipe where a plan is looked for, and a plan saved over an old file on a full disk.
mkfifo pipe.morvelin
printf 'plan open pipe.morvelin\n' >pipe.scn
printf 'the old plan\n' >old.morvelin
printf 'type Text2 100000\ntype Text3 12\ntype Text4 12\ntype Text5 10\nclick Com\nplan save old.morvelin\n' >save.scn

# matches TEXT PATTERN: the whole text, its lines joined by \001, matches; an empty pattern only
# an empty text.
matches() {
    if [ -z "$2" ]; then [ -z "$1" ]; else printf '%s' "$1" | tr '\n' '\001' | grep -Eq "^($2)$"; fi
}

# check NAME STATUS STREAM PATTERN [ARGUMENTS...]
check() {
    name=$1 status=$2 stream=$3 pattern=$4
    shift 4
    timeout 60 "$program" "$@" >out 2>err </dev/null
    got=$?
    text=$(cat "$stream")
    if [ "$got" -ne "$status" ]; then
        echo "FAIL $name: exit status $got, expected $status"
        sed 's/^/  | /' out err
        failures=$((failures + 1))
    elif ! matches "$text" "$pattern"; then
        echo "FAIL $name: standard $stream does not match: $pattern"
        sed 's/^/  | /' "$stream"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}
nl=$(printf '\001')
usage="usage: morvelin-script \[FILE\].*"

check "--check, every case passes" 0 out "1 passed, 0 failed" --check pass.scn
check "--check, a mismatch" 1 out "mismatch\.scn:3: case typed: differs at /controls/Text2/text${nl}  expected \"6\"${nl}  got      \"5\"${nl}0 passed, 1 failed" --check mismatch.scn
check "--check, a mismatch among passing files" 1 out "mismatch\.scn:3: .*${nl}1 passed, 1 failed" --check pass.scn mismatch.scn
check "--check, no case in the file" 1 out "0 passed, 0 failed" --check empty.scn
check "--check, a file that cannot be read" 2 out "missing\.scn: cannot be read${nl}1 passed, 0 failed" --check missing.scn pass.scn
check "--check, a folder" 2 out "folder\.scn: cannot be read${nl}0 passed, 0 failed" --check folder.scn
check "--check, a file that breaks the format" 2 out "broken\.scn:3: a second case named 'a'${nl}0 passed, 0 failed" --check broken.scn
check "--check, a failing file beside an unreadable one" 2 out "missing\.scn: cannot be read${nl}mismatch\.scn:3: .*${nl}0 passed, 1 failed" --check missing.scn mismatch.scn
check "--check without a file" 2 err "$usage" --check
check "playing a file prints its dumps" 0 out "\{\"focus\":\"Text2\",[^${nl}]*\}" dump.scn
check "playing stops at a command the language does not have" 2 err "unknown\.scn:2: case unknown: unknown command 'wobble'" unknown.scn
check "playing a file that cannot be read" 2 err "morvelin-script: missing\.scn: cannot be read" missing.scn
check "playing a folder" 2 err "morvelin-script: folder\.scn: cannot be read" folder.scn
check "two files to play" 2 err "$usage" pass.scn mismatch.scn
check "an unknown option" 2 err "$usage" --frobnicate
check "--help" 0 out "$usage" --help
check "a pipe is refused as a plan file at once" 0 out \
    '\{"refused":"The plan pipe\.morvelin cannot be opened: it is not a regular file\."\}' pipe.scn

# A file may not grow at all ("ulimit -f 0"): the save is refused with the reason, the old file
# stays whole and no temporary file is left. The driver writes into a pipe, which has no such limit.
name="a save that the disk refuses leaves the old file whole"
text=$( (ulimit -f 0 && exec timeout 60 "$program" save.scn) </dev/null 2>err)
got=$?
expected='{"refused":"The file old.morvelin could not be written: File too large. Nothing was saved."}'
if [ "$got" -ne 0 ] || [ "$text" != "$expected" ] || [ "$(cat old.morvelin)" != "the old plan" ] ||
    [ -n "$(find . -name '.old.morvelin*')" ]; then
    echo "FAIL $name: exit status $got"
    printf '%s\n' "$text" | sed 's/^/  | /'
    sed 's/^/  | /' err old.morvelin
    failures=$((failures + 1))
else
    echo "ok   $name"
fi

[ "$failures" -eq 0 ] || { echo "$failures failing"; exit 1; }
