#!/bin/sh
# A walkthrough's relative shot goes under the build's play-shots folder (or --shots), never into
# the folder it is run from.
set -u
program=$1
status=0
here=$(mktemp -d)
name="shots-folder-$$"
played="$(dirname "$program")/play-shots/$name"
trap 'rm -rf "$here" "$played"' EXIT
printf 'scene MainMenu\nwait 0.5\nshot %s/menu.png\n' "$name" >"$here/shot.play"
check() { # where the picture is wanted, arguments...
    want=$1
    shift
    (cd "$here" && "$program" --headless --play shot.play "$@" >/dev/null 2>"$here/err") || {
        echo "tidytime --play shot.play $*: failed: $(cat "$here/err")"
        status=1
    }
    [ -s "$want/$name/menu.png" ] || { echo "tidytime --play shot.play $*: no $want/$name/menu.png"; status=1; }
    [ ! -e "$here/$name" ] || { echo "tidytime --play shot.play $*: the shot went into the folder it was run from"; status=1; }
    rm -rf "$here/$name"
}
check "$(dirname "$program")/play-shots"
mkdir "$here/mine"
check "$here/mine" --shots mine
exit $status
