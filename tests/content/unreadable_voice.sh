#!/bin/sh
# A translated line with a letter the Italian Festival voice cannot read: Festival would leave it
# without sound and still exit 0, so the asset build must stop and name the letter and catalogue.
set -eu
python=$1
tool=$2
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/game/talk" "$tree/src/game/locale"
cat > "$tree/src/game/talk/sounds.txt" <<'LIST'
outside voice girl "Five euros!"
unknown voice girl "Street!"
LIST
echo it > "$tree/src/game/locale/LINGUAS"
cat > "$tree/src/game/locale/it.po" <<'PO'
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

msgid "Five euros!"
msgstr "Cinque €!"

msgid "Street!"
msgstr "Straße!"
PO
if out=$("$python" "$tool" --src "$tree/src" --out "$tree/out" --jobs 2 --voice-languages it 2>&1); then
    echo "the build passed lines the voice cannot read"
    exit 1
fi
status=0
for line in "sounds.txt:1: Festival lp_diphone cannot read \"€\" in the text \"Cinque €!\" (game/locale/it.po)" \
            "sounds.txt:2: Festival lp_diphone cannot read \"ß\" in the text \"Straße!\" (game/locale/it.po)"; do
    echo "$out" | grep -qF "$line" || { echo "no line: $line"; status=1; }
done
[ $status = 0 ] || echo "$out" | tail -8
exit $status
