#!/usr/bin/env python3
"""The game's texts and their catalogues (GNU gettext).

    catalogues.py extract --src REPO --out FILE.pot   every text the player sees or hears
    catalogues.py check --src REPO                    every catalogue has every text
    catalogues.py update --src REPO                   merge new texts into every catalogue

A text's key is its English wording. The texts are found, with nothing to list by hand, under
game/: the UIText texts of scene files and pieces (and of their overrides) unless marked
"translate": false, each room's intro lines (room.json), the voice lines of every sounds.txt, and
the strings the code marks with textKey("...") (found by xgettext). The catalogues are
game/locale/<code>.po for each code in game/locale/LINGUAS.

check reports, naming the catalogue, each text it lacks or has only as a fuzzy guess or empty, and
exits with 1 when there is any; update runs msgmerge, so new texts appear in each .po for its
translator.
"""

import argparse
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
BUILD_DIR_RE = re.compile(r"^(cmake-)?build([-_.].*)?$")
LOCALE_DIR = os.path.join("game", "locale")


def walk(src):
    for folder, dirs, files in os.walk(os.path.join(src, "game")):
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and not BUILD_DIR_RE.match(d))
        for f in sorted(files):
            yield os.path.join(folder, f)


def scene_texts(node, found):
    """UIText texts in a scene or piece: its components and the patches of its overrides."""
    if isinstance(node, dict):
        text = node.get("text")
        is_text = node.get("type") == "UIText" or node.get("__patch__") == "UIText"
        if is_text and isinstance(text, str) and text.strip() and node.get("translate", True) is not False:
            found.append(text)
        for key, value in node.items():
            if key == "UIText" and isinstance(value, dict):
                value = dict(value, __patch__="UIText")
            scene_texts(value, found)
    elif isinstance(node, list):
        for value in node:
            scene_texts(value, found)


def sound_texts(path):
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            try:
                words = shlex.split(line, comments=True)
            except ValueError:
                continue  # the asset check reports bad lines
            if len(words) == 4 and words[1] == "voice" and words[3].strip():
                yield number, words[3].strip()


def collect(src):
    """(text, where) for every text found in files, in file order."""
    texts = []
    for path in walk(src):
        rel = os.path.relpath(path, src)
        name = os.path.basename(path)
        if name == "sounds.txt":
            texts += [(t, f"{rel}:{n}") for n, t in sound_texts(path)]
        elif name == "room.json":
            with open(path, encoding="utf-8") as f:
                intro = json.load(f).get("intro", {})
            texts += [(intro[k].strip(), rel) for k in ("grandmother", "girl")
                      if isinstance(intro.get(k), str) and intro[k].strip()]
        elif name.endswith(".json"):
            with open(path, encoding="utf-8") as f:
                try:
                    data = json.load(f)
                except ValueError:
                    continue  # the content check reports broken scene files
            found = []
            scene_texts(data, found)
            texts += [(t, rel) for t in found]
    return texts


def po_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def extract(src, out):
    entries = {}
    for text, where in collect(src):
        entries.setdefault(text, []).append(where)
    lines = ['msgid ""', 'msgstr ""', '"Content-Type: text/plain; charset=UTF-8\\n"', ""]
    for text, places in entries.items():
        lines += [f"#: {' '.join(p.replace(' ', '_') for p in places)}", f"msgid {po_string(text)}",
                  'msgstr ""', ""]
    with tempfile.TemporaryDirectory(prefix="tidy-texts-") as work:
        data_pot, code_pot = os.path.join(work, "data.pot"), os.path.join(work, "code.pot")
        with open(data_pot, "w", encoding="utf-8") as f:
            f.write("\n".join(lines))
        sources = sorted(os.path.relpath(p, src) for root in ("game", "runtime", "app")
                         for p in walk_code(os.path.join(src, root)))
        pots = [data_pot]
        if sources:
            subprocess.run(["xgettext", "--language=C++", "--keyword=textKey", "--from-code=UTF-8",
                            "--force-po", "--omit-header", "-o", code_pot] + sources, cwd=src, check=True)
            pots.append(code_pot)
        subprocess.run(["msgcat", "--use-first", "-o", out] + pots, check=True)


def walk_code(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and not BUILD_DIR_RE.match(d))
        yield from (os.path.join(folder, f) for f in sorted(files) if f.endswith((".cpp", ".h")))


def languages(src):
    path = os.path.join(src, LOCALE_DIR, "LINGUAS")
    with open(path, encoding="utf-8") as f:
        return [w for line in f for w in line.partition("#")[0].split()]


def read_po(path):
    """msgid -> (msgstr, fuzzy) from a .po file, as msgfmt reads it."""
    entries, key, value, fuzzy, field = {}, None, None, False, None

    def flush():
        if key is not None:
            entries[key] = (value or "", fuzzy)

    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("#,"):
                flush()
                key, value, field = None, None, None
                fuzzy = "fuzzy" in line
            elif line.startswith("msgid "):
                if field != "flag":
                    flush()
                key, value, field = unquote(line[6:]), None, "id"
            elif line.startswith("msgstr "):
                value, field = unquote(line[7:]), "str"
            elif line.startswith('"') and field == "id":
                key += unquote(line)
            elif line.startswith('"') and field == "str":
                value += unquote(line)
            elif not line:
                flush()
                key, value, fuzzy, field = None, None, False, None
    flush()
    return entries


def unquote(text):
    return json.loads(text) if text.startswith('"') else ""


def check(src, pot):
    keys = [k for k in read_po(pot) if k]
    problems = []
    for code in languages(src):
        path = os.path.join(LOCALE_DIR, code + ".po")
        entries = read_po(os.path.join(src, path))
        for key in keys:
            text, fuzzy = entries.get(key, ("", False))
            if not text:
                problems.append(f"{path}: no translation for \"{key}\"")
            elif fuzzy:
                problems.append(f"{path}: the translation of \"{key}\" is marked fuzzy (a guess to check)")
    for p in problems:
        print(f"error: {p}", file=sys.stderr)
    print(f"catalogues: {len(keys)} texts, {len(languages(src))} languages, {len(problems)} problems")
    return 1 if problems else 0


def main():
    parser = argparse.ArgumentParser(description="Extract the game's texts and check their catalogues.")
    parser.add_argument("action", choices=("extract", "check", "update"))
    parser.add_argument("--src", required=True, help="repository root")
    parser.add_argument("--out", help="the .pot to write (extract)")
    args = parser.parse_args()
    src = os.path.abspath(args.src)
    if args.action == "extract":
        if not args.out:
            parser.error("extract needs --out")
        extract(src, args.out)
        return 0
    with tempfile.TemporaryDirectory(prefix="tidy-texts-") as work:
        pot = os.path.join(work, "tidytime.pot")
        extract(src, pot)
        if args.action == "check":
            return check(src, pot)
        for code in languages(src):
            po = os.path.join(src, LOCALE_DIR, code + ".po")
            subprocess.run(["msgmerge", "--quiet", "--update", "--backup=none", po, pot], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
