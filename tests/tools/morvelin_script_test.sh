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

[ "$failures" -eq 0 ] || { echo "$failures failing"; exit 1; }
