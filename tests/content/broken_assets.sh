#!/bin/sh
# --check-content on a copy of the built asset tree with broken files: it must fail and name each.
set -eu
program=$1
assets=$(cd "$2" && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cp -rs "$assets/." "$tree/"
: > "$tree/empty" && rm "$tree/sorting_layers.json" && mv "$tree/empty" "$tree/sorting_layers.json"
rm "$tree/art/80/common/dot.png" && : > "$tree/art/80/common/dot.png"
rm "$tree/sounds/common/click.ogg" && head -c 100 "$assets/sounds/common/click.ogg" > "$tree/sounds/common/click.ogg"
rm "$tree/sounds/manifest.de.json" && echo '{}' > "$tree/sounds/manifest.de.json"
if out=$(TT_ASSETS=$tree "$program" --check-content 2>&1); then
    echo "the check passed the broken tree"
    exit 1
fi
status=0
for line in "sorting_layers.json: expected a list of sorting layer names" \
            "art/80/common/dot.png (picture \"common/dot\"): the file is empty" \
            "sounds/common/click.ogg (sound \"common/click\"): cut short" \
            "sounds/manifest.de.json: lists no sounds"; do
    echo "$out" | grep -qF "$line" || { echo "no line: $line"; status=1; }
done
[ $status = 0 ] || echo "$out" | tail -8
exit $status
