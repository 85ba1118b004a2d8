#!/bin/sh
# Numbers that do not read whole and in range stop the game with exit 2 and a line naming the option;
# a recording that cannot be written ends with exit 1.
set -u
program=$1
status=0
expect() { # exit code, line, arguments...
    want=$1 line=$2
    shift 2
    err=$("$program" "$@" 2>&1 >/dev/null)
    got=$?
    if [ "$got" != "$want" ] || ! printf '%s\n' "$err" | grep -qF -- "$line"; then
        echo "tidytime $*: expected exit $want and \"$line\", got exit $got: $err"
        status=1
    fi
}
expect 2 '--monkey takes a whole number of gestures, 1 or more, got "abc"' --headless --monkey abc
expect 2 '--monkey takes a whole number of gestures, 1 or more, got "-5"' --headless --monkey -5
expect 2 '--wait takes seconds from 0 to 86400, got "nan"' --headless --scene MainMenu --wait nan
expect 2 '--wait takes seconds from 0 to 86400, got "-1"' --headless --scene MainMenu --wait -1
expect 2 '--chaos takes a seed from 0 to 4294967295, got "-1"' --headless --play none.play --chaos -1
expect 2 '--seed takes a whole number from 0 to 4294967295, got "4294967296"' --headless --seed 4294967296
expect 2 '--frames takes a whole number, 0 or more, got "10x"' --headless --frames 10x
expect 2 '--size takes WIDTHxHEIGHT, each from 16 to 8192, got "1x1"' --headless --size 1x1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
expect 1 'cannot write the recording' --headless --monkey 5 --record "$folder"
exit $status
