#!/usr/bin/env python3
"""Builds the game's pictures and sounds from their sources at build time.

    build_assets.py --src REPO --out BUILD/assets     generate what is out of date
    build_assets.py --src REPO --check                only validate the sources

Sources are looked for under game/ and tests/ (hidden folders and build folders skipped).
Nothing this script makes is committed.

Pictures: every *.svg lying directly in a folder named art/ becomes one PNG per size,
<out>/art/<density>/<prefix>/<name>.png, where <prefix> is the name of the folder that holds art/
and the picture's id is "<prefix>/<name>" (game/rooms/kitchen/art/fridge.svg -> "kitchen/fridge").
100 viewBox units are one world unit; <density> is the PNG's pixels per world unit (DENSITIES: a
thumbnail size, then sizes for windows from about 720 to 2160 px high), no side above 4096 px. The game
decodes only the size it shows. The optional root attribute data-pivot="px py" gives the pivot in
0..1 from the left and from the bottom (default "0.5 0.5"). A picture whose art carries on past
its viewBox says how far with data-around="x y width height" (a box in the same units holding the
viewBox); that box is rendered a second time, at AROUND_DENSITIES, as <name>.around.png, the
picture shown beside the game's frame. See docs/art.md.
Writes <out>/art/manifest.json:
    {"kitchen/fridge": {"files": {"30": "art/30/kitchen/fridge.png", "80": ..., "240": ...},
                        "width": 2.5, "height": 3.1, "pivot": [0.5, 0.5], "opaque": false}, ...}
(width and height in world units; "opaque": no pixel lets anything under it show through). A
picture with data-around also has "around": {"files": {"40": "art/40/kitchen/room.around.png", ...},
"box": [left, top, width, height]}, the box in fractions of the picture from its top-left corner.

Sounds: every file named sounds.txt declares the clips of its folder; a clip's id is
"<folder name>/<name>" (game/rooms/common/sounds.txt, clip v1 -> "common/v1"). One clip a line,
words split as in a shell (quote text with spaces), '#' starts a comment:

    name voice STYLE "text"    speech (English: Festival's HTS voice); STYLE is grandma, girl, cheer or press
    name fx RECIPE [loop]      a sox synthesis recipe from sound_recipes.py; "loop" makes the
                               clip loop seamlessly (no fades, the end crossfaded into the start)
    name music TUNE            a tune from sound_recipes.py, always a seamless loop

A room folder's room.json adds two voices, "<prefix>/gm_intro" (grandma) and "<prefix>/lh_intro"
(girl), spoken from its "intro" lines "grandmother" and "girl".

Names are letters, digits, '_' and '-'. Every clip becomes <out>/sounds/<prefix>/<name>.ogg
(Vorbis, mono, 44.1 kHz, peak about -3 dBFS). See docs/sounds.md. Writes <out>/sounds/manifest.json:
    {"common/v1": {"file": "sounds/common/v1.ogg", "length": 0.93}, ...}   (length in seconds)

Languages: game/locale/LINGUAS lists the languages with a catalogue game/locale/<code>.po; each is
compiled with msgfmt into <out>/locale/<code>.mo. Every voice clip whose text the catalogue
translates is also spoken in that language: by Festival's voice for it where Debian has one that
speaks it better (sound_recipes.FESTIVAL), else by espeak-ng's voice for it (VOICE_LANGUAGES below),
as <out>/sounds/<code>/<prefix>/<name>-<hash>.ogg, the hash taken from what is said and how, so a
changed translation remakes only its own clip. <out>/sounds/manifest.<code>.json is the English
manifest with those clips in place of the English ones. --voice-languages limits the languages
spoken ("none" for no other voices); the others keep the English voices under translated text.

An output is remade when it is older than its source or than these scripts. Any bad source stops
the build with a message naming the file (and line), and the exit status is 1.
"""

import argparse
import concurrent.futures
import gettext
import hashlib
import json
import math
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET
import dataclasses
from dataclasses import dataclass

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sound_recipes as recipes  # noqa: E402

SEARCH_ROOTS = ("game", "tests")
SVG_ROOT_TAG = "{http://www.w3.org/2000/svg}svg"
UNITS_PER_WORLD_UNIT = 100.0
DENSITIES = (30, 80, 120, 240)
# The art beyond a backdrop shows only beside the frame, in strips a fifth of a wide phone at most,
# and phones download it: 40 per unit serves a phone held sideways at one device pixel per CSS
# pixel (390 px high, 39 per unit), 60 every larger screen, slightly soft there.
AROUND_DENSITIES = (40, 60)
MAX_SIDE = 4096
DEFAULT_PIVOT = (0.5, 0.5)
BUILD_DIR_RE = re.compile(r"^(cmake-)?build([-_.].*)?$")
NAME_RE = re.compile(r"^[A-Za-z0-9_-]+$")
LENGTH_RE = re.compile(r"^\s*([0-9]*\.?[0-9]+(?:[eE][+-]?[0-9]+)?)\s*(px|pt|pc|mm|cm|in)?\s*$")
SCRIPTS = (os.path.abspath(__file__), os.path.abspath(recipes.__file__))
LOCALE_DIR = os.path.join("game", "locale")
# espeak-ng's voice for each language of the game that has no Festival voice (sound_recipes.FESTIVAL);
# a language with neither keeps the English voices.
VOICE_LANGUAGES = {"ar": "ar", "de": "de", "es": "es", "fr": "fr-fr", "hi": "hi", "nl": "nl", "pl": "pl",
                   "pt": "pt"}
FESTIVAL_VOICES = "/usr/share/festival/voices"
# Typographic marks a Latin-1 voice cannot read, as the plain ones it can.
PLAIN_MARKS = str.maketrans({"\u2018": "'", "\u2019": "'", "\u201c": '"', "\u201d": '"', "\u2026": "..."})


class SourceError(Exception):
    """A bad source or a failed tool; the message names the file."""


@dataclass(frozen=True)
class Picture:
    id: str
    src: str
    width: float
    height: float
    pivot: tuple
    sizes: tuple  # (density, file, (width px, height px)) from the smallest
    around: tuple = None  # (left, top, width, height) in fractions of the picture, or None
    around_sizes: tuple = ()  # as sizes, of the box rendered beyond the picture

    @property
    def files(self):
        return [file for _, file, _ in self.sizes + self.around_sizes]


@dataclass(frozen=True)
class Clip:
    id: str
    src: str
    line: int
    kind: str
    arg: str
    text: str
    loop: bool
    file: str
    language: str = ""  # the code of the language it is spoken in; "" for English


# ---------------------------------------------------------------- finding sources

def walk_sources(src):
    """Yields (folder, file names) under the search roots, skipping hidden and build folders."""
    for root in SEARCH_ROOTS:
        for folder, dirs, files in os.walk(os.path.join(src, root)):
            dirs[:] = sorted(d for d in dirs if not d.startswith(".") and not BUILD_DIR_RE.match(d))
            yield folder, sorted(files)


def checked_name(name, what, where):
    if not NAME_RE.match(name):
        raise SourceError(f"{where}: {what} \"{name}\" may hold only letters, digits, '_' and '-'")
    return name


def find_sources(src, errors):
    pictures, clips = [], []
    for folder, files in walk_sources(src):
        for f in files:
            path = os.path.join(folder, f)
            try:
                if f.endswith(".svg"):
                    pic = read_picture(path)
                    if pic:
                        pictures.append(pic)
                elif f == "sounds.txt":
                    clips.extend(read_sound_list(path, errors))
                elif f == "room.json":
                    clips.extend(read_room_intro(path))
            except SourceError as e:
                errors.append(str(e))
    report_duplicates(pictures, "picture", errors)
    report_duplicates(clips, "sound", errors)
    return pictures, clips


def report_duplicates(items, what, errors):
    seen = {}
    for item in items:
        where = f"{item.src}:{item.line}" if isinstance(item, Clip) else item.src
        if item.id in seen:
            errors.append(f"{where}: {what} id \"{item.id}\" is also defined by {seen[item.id]}")
        else:
            seen[item.id] = where


# ---------------------------------------------------------------- pictures

def parse_numbers(text, count):
    parts = [p for p in re.split(r"[\s,]+", text.strip()) if p]
    if len(parts) != count:
        return None
    try:
        values = [float(p) for p in parts]
    except ValueError:
        return None
    return values if all(math.isfinite(v) for v in values) else None


def read_picture(path):
    art_dir = os.path.dirname(path)
    if os.path.basename(art_dir) != "art":
        if "art" in path.split(os.sep)[:-1]:
            raise SourceError(f"{path}: pictures must lie directly in an art/ folder")
        return None
    prefix = checked_name(os.path.basename(os.path.dirname(art_dir)), "folder name", path)
    name = checked_name(os.path.basename(path)[:-4], "picture name", path)
    box, pivot, around = read_svg_root(path)
    width, height = box[2], box[3]
    fractions, around_sizes = None, ()
    if around:
        fractions = tuple(round(v, 6) for v in ((around[0] - box[0]) / width, (around[1] - box[1]) / height,
                                                around[2] / width, around[3] / height))
        around_sizes = rendered_sizes(AROUND_DENSITIES, around[2], around[3], f"{prefix}/{name}.around")
    return Picture(f"{prefix}/{name}", path, round(width / UNITS_PER_WORLD_UNIT, 6),
                   round(height / UNITS_PER_WORLD_UNIT, 6), pivot,
                   rendered_sizes(DENSITIES, width, height, f"{prefix}/{name}"), fractions, around_sizes)


def rendered_sizes(densities, width, height, stem):
    """(density, file, pixels) of a box of width x height viewBox units at each density."""
    sizes = []
    for density in densities:
        per_unit = density / UNITS_PER_WORLD_UNIT
        scale = min(1.0, MAX_SIDE / (max(width, height) * per_unit))
        pixels = tuple(max(1, round(v * per_unit * scale)) for v in (width, height))
        sizes.append((density, f"art/{density}/{stem}.png", pixels))
    return tuple(sizes)


def read_svg_root(path):
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        raise SourceError(f"{path}: not well-formed XML ({e})") from None
    except OSError as e:
        raise SourceError(f"{path}: cannot read ({e.strerror})") from None
    if root.tag != SVG_ROOT_TAG:
        raise SourceError(f"{path}: root element must be <svg xmlns=\"http://www.w3.org/2000/svg\">")
    box = parse_numbers(root.get("viewBox", ""), 4)
    if not box or box[2] <= 0 or box[3] <= 0:
        raise SourceError(f"{path}: the root needs viewBox=\"x y width height\" with a positive size")
    check_root_size(path, root, box[2], box[3])
    return box, read_pivot(path, root), read_around(path, root, box)


def read_pivot(path, root):
    pivot_text = root.get("data-pivot")
    if pivot_text is None:
        return DEFAULT_PIVOT
    pivot = parse_numbers(pivot_text, 2)
    if not pivot or not all(0.0 <= v <= 1.0 for v in pivot):
        raise SourceError(f"{path}: data-pivot must be \"px py\" with both in 0..1, got \"{pivot_text}\"")
    return tuple(pivot)


def read_around(path, root, box):
    """The data-around box, which must hold the viewBox; None without one."""
    text = root.get("data-around")
    if text is None:
        return None
    around = parse_numbers(text, 4)
    holds = around and around[0] <= box[0] and around[1] <= box[1] and \
        around[0] + around[2] >= box[0] + box[2] and around[1] + around[3] >= box[1] + box[3]
    if not holds:
        raise SourceError(f"{path}: data-around must be \"x y width height\", a box holding the viewBox "
                          f"({' '.join(f'{v:g}' for v in box)}), got \"{text}\"")
    return around


def check_root_size(path, root, width, height):
    """A root width/height with other proportions than the viewBox would letterbox the picture."""
    w, h = (LENGTH_RE.match(root.get(a, "")) for a in ("width", "height"))
    if not w or not h or (w.group(2) or "px") != (h.group(2) or "px"):
        return
    ww, hh = float(w.group(1)), float(h.group(1))
    if ww <= 0 or hh <= 0 or abs((ww / hh) / (width / height) - 1) > 0.005:
        raise SourceError(f"{path}: width/height ({ww:g}x{hh:g}) do not have the proportions of the "
                          f"viewBox ({width:g}x{height:g}); remove them or make them match")


def rasterize(pic, pixels, dst, background=None, svg=None):
    part = dst + ".part"
    extra = ["-b", background] if background else []
    run(["rsvg-convert", "-w", str(pixels[0]), "-h", str(pixels[1]), *extra,
         "-f", "png", "-o", part, svg or pic.src], pic.src)
    os.replace(part, dst)


def make_picture(pic, out):
    """Every size and every size of its art beyond it, then whether it is opaque."""
    for _, file, pixels in pic.sizes:
        rasterize(pic, pixels, os.path.join(out, file))
    if pic.around_sizes:
        with tempfile.TemporaryDirectory() as tmp:
            svg = around_svg(pic, tmp)
            for _, file, pixels in pic.around_sizes:
                rasterize(pic, pixels, os.path.join(out, file), svg=svg)
    return is_opaque(pic)


SVG_START_RE = re.compile(r"<svg\b[^>]*>")
SIZE_ATTRIBUTE_RE = re.compile(r"""\s(viewBox|width|height)\s*=\s*("[^"]*"|'[^']*')""")


def around_svg(pic, folder):
    """A copy of the SVG whose viewBox is its data-around box (the root's own size left out)."""
    try:
        with open(pic.src, encoding="utf-8") as f:
            text = f.read()
    except (OSError, UnicodeDecodeError) as e:
        raise SourceError(f"{pic.src}: cannot read ({e})") from None
    start = SVG_START_RE.search(text)
    root = SIZE_ATTRIBUTE_RE.sub("", start.group(0))
    around = ET.parse(pic.src).getroot().get("data-around")
    root = root[:4] + f' viewBox="{around}"' + root[4:]
    dst = os.path.join(folder, os.path.basename(pic.src))
    with open(dst, "w", encoding="utf-8") as f:
        f.write(text[:start.start()] + root + text[start.end():])
    return dst


def is_opaque(pic):
    """Over white and over black the smallest size comes out the same only if no pixel lets the
    background through."""
    pixels = pic.sizes[0][2]
    with tempfile.TemporaryDirectory() as tmp:
        made = []
        for background in ("white", "black"):
            dst = os.path.join(tmp, background + ".png")
            rasterize(pic, pixels, dst, background)
            with open(dst, "rb") as f:
                made.append(f.read())
    return made[0] == made[1]


def picture_entry(pic, opaque):
    entry = {"files": {str(d): file for d, file, _ in pic.sizes}, "width": pic.width,
             "height": pic.height, "pivot": list(pic.pivot), "opaque": opaque}
    if pic.around:
        entry["around"] = {"files": {str(d): file for d, file, _ in pic.around_sizes}, "box": list(pic.around)}
    return entry


def known_opacity(pic, old):
    """An untouched picture keeps the opacity measured when it was made."""
    if isinstance(old, dict) and old.get("files") == picture_entry(pic, False)["files"] \
            and isinstance(old.get("opaque"), bool):
        return old["opaque"]
    return None


# ---------------------------------------------------------------- sound lists

def read_sound_list(path, errors):
    prefix = checked_name(os.path.basename(os.path.dirname(path)), "folder name", path)
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except UnicodeDecodeError:
        raise SourceError(f"{path}: not UTF-8 text") from None
    except OSError as e:
        raise SourceError(f"{path}: cannot read ({e.strerror})") from None
    clips = []
    for number, line in enumerate(lines, 1):
        try:
            clip = parse_sound_line(path, number, line, prefix)
        except SourceError as e:
            errors.append(str(e))
            continue
        if clip:
            clips.append(clip)
    return clips


def read_room_intro(path):
    """The two intro voices of a room, spoken from the lines its room.json types."""
    prefix = checked_name(os.path.basename(os.path.dirname(path)), "folder name", path)
    try:
        with open(path, encoding="utf-8") as f:
            intro = json.load(f).get("intro")
    except (OSError, ValueError, AttributeError) as e:
        raise SourceError(f"{path}: cannot read the room description ({e})") from None
    clips = []
    for name, key, style in (("gm_intro", "grandmother", "grandma"), ("lh_intro", "girl", "girl")):
        text = intro.get(key) if isinstance(intro, dict) else None
        if not isinstance(text, str) or not text.strip() or any(ord(c) < 32 for c in text):
            raise SourceError(f"{path}: /intro/{key}: expected the line as non-empty printable text")
        clips.append(Clip(f"{prefix}/{name}", path, 1, "voice", style, text.strip(), False,
                          f"sounds/{prefix}/{name}.ogg"))
    return clips


def parse_sound_line(path, number, line, prefix):
    where = f"{path}:{number}"
    try:
        words = shlex.split(line, comments=True)
    except ValueError as e:
        raise SourceError(f"{where}: bad quoting ({e})") from None
    if not words:
        return None
    if len(words) < 3:
        raise SourceError(f"{where}: expected \"name kind args...\", got \"{line.strip()}\"")
    name, kind, args = checked_name(words[0], "clip name", where), words[1], words[2:]
    text, loop = "", False
    if kind == "voice":
        if len(args) != 2:
            raise SourceError(f"{where}: expected: {name} voice STYLE \"text\"")
        known(args[0], recipes.VOICES, "voice style", where)
        text = args[1].strip()
        if not text or any(ord(c) < 32 for c in text):
            raise SourceError(f"{where}: the voice text must be non-empty printable text")
    elif kind == "fx":
        if len(args) > 2 or (len(args) == 2 and args[1] != "loop"):
            raise SourceError(f"{where}: expected: {name} fx RECIPE [loop]")
        known(args[0], recipes.FX, "fx recipe", where)
        loop = len(args) == 2
    elif kind == "music":
        if len(args) != 1:
            raise SourceError(f"{where}: expected: {name} music TUNE")
        known(args[0], recipes.TUNES, "tune", where)
        loop = True
    else:
        raise SourceError(f"{where}: unknown kind \"{kind}\" (voice, fx or music)")
    return Clip(f"{prefix}/{name}", path, number, kind, args[0], text, loop,
                f"sounds/{prefix}/{name}.ogg")


def known(key, table, what, where):
    if key not in table:
        raise SourceError(f"{where}: unknown {what} \"{key}\" (known: {', '.join(sorted(table))})")


# ---------------------------------------------------------------- making sounds

def sox(args, where):
    run(["sox", "-V1"] + [str(a) for a in args], where)


def make_clip(clip, out):
    dst = os.path.join(out, clip.file)
    where = f"{clip.src}:{clip.line}"
    with tempfile.TemporaryDirectory(prefix="tidy-sound-") as work:
        raw = os.path.join(work, "raw.wav")
        if clip.kind == "voice":
            speak(clip, raw, work, where)
        else:
            render(sound_of(clip), clip.loop, raw, work, where)
        shaped = os.path.join(work, "shaped.wav")
        if clip.loop:
            close_loop(sound_of(clip), raw, shaped, work, where)
        else:
            sox([raw, shaped, "fade", "q", recipes.FADE_IN, 0, recipes.FADE_OUT], where)
        final = os.path.join(work, "final.wav")
        peak = recipes.PEAK_DB if clip.kind == "voice" else sound_of(clip).peak
        sox([shaped, "-b", 16, final, "gain", "-n", peak], where)
        if length_of(final, where) <= 0:
            raise SourceError(f"{where}: {clip.id} came out empty")
        part = dst + ".part"
        run(["oggenc", "-Q", "-q", "4", "-o", part, final], where)
        os.replace(part, dst)


def sound_of(clip):
    return recipes.FX[clip.arg] if clip.kind == "fx" else recipes.TUNES[clip.arg]


def engine_of(language):
    """Who speaks a language ("" is English): its Festival voice, else espeak-ng's voice for it."""
    festival = recipes.FESTIVAL.get(language or "en")
    return f"Festival {festival.voice}" if festival else f"espeak-ng {VOICE_LANGUAGES[language]}"


def speak(clip, dst, work, where):
    """The line from its language's engine, trimmed of silence, then shaped by the style's chain."""
    voice, language = recipes.VOICES[clip.arg], clip.language or "en"
    speech = os.path.join(work, "speech.wav")
    if language in recipes.FESTIVAL:
        festival_speak(recipes.FESTIVAL[language], clip, speech, work, where)
        effects = voice.festival[language]
    else:
        variant = voice.espeak_voice.partition("+")[2]
        run(["espeak-ng", "-v", VOICE_LANGUAGES[language] + ("+" + variant if variant else ""),
             "-p", str(voice.pitch), "-s", str(voice.speed), "-w", speech, "--stdin"], where, stdin=clip.text)
        effects = voice.effects
    trimmed = os.path.join(work, "trimmed.wav")
    sox([speech, "-r", recipes.RATE, "-c", 1, "-b", 32, trimmed, "gain", "-6",
         "silence", 1, 0.01, "-45d", "reverse", "silence", 1, 0.01, "-45d", "reverse"], where)
    if sample_count(trimmed, where) == 0:
        raise SourceError(f"{where}: {engine_of(clip.language)} says nothing for the text \"{clip.text}\"")
    sox([trimmed, dst] + shlex.split(effects), where)


def festival_speak(festival, clip, dst, work, where):
    """Festival reads the voice's selection and the text from files in the voice's encoding. A letter
    its rules do not know leaves it with no sound and a zero exit status, so its messages are read too."""
    select, text = os.path.join(work, "voice.scm"), os.path.join(work, "text.txt")
    with open(select, "w", encoding=festival.encoding) as f:
        f.write(festival.select())
    said = clip.text.translate(PLAIN_MARKS)
    try:
        with open(text, "w", encoding=festival.encoding) as f:
            f.write(said)
    except UnicodeEncodeError as e:
        raise SourceError(f"{where}: {unreadable(clip, festival, said[e.start])}") from None
    messages = run(["text2wave", "-eval", select, "-o", dst, text], where, messages=True, encoding=festival.encoding)
    miss = re.search(r"no rule matches.*\n.*\*here\* (\S+)", messages)
    if miss:
        raise SourceError(f"{where}: {unreadable(clip, festival, miss.group(1))}")


def unreadable(clip, festival, letter):
    source = f" (game/locale/{clip.language}.po)" if clip.language else ""
    return f"Festival {festival.voice} cannot read \"{letter}\" in the text \"{clip.text}\"{source}"


def render(sound, loop, dst, work, where):
    length = sound.length + (recipes.LOOP_CROSSFADE if loop and not sound.fold_tail else 0.0)
    layers = []
    for i, chain in enumerate(sound.layers):
        layer = os.path.join(work, f"layer{i}.wav")
        sox(["-n", "-r", recipes.RATE, "-c", 1, "-b", 32, layer]
            + shlex.split(chain.replace("{len}", f"{length:.4f}")), where)
        layers.append(layer)
    inputs = ["-m"] + layers if len(layers) > 1 else layers
    sox(inputs + ["-b", 32, dst] + shlex.split(sound.effects), where)


def close_loop(sound, src, dst, work, where):
    """Cuts one cycle and lays what follows it over its start, so the end runs into the start.

    Tunes add their ringing tail as it is; effects crossfade, as their beds never fall silent.
    """
    cycle = round(sound.length * recipes.RATE)
    if sound.fold_tail:
        tail = max(1, min(cycle, sample_count(src, where) - cycle))
    else:
        tail = round(recipes.LOOP_CROSSFADE * recipes.RATE)
    full = os.path.join(work, "full.wav")
    sox([src, full, "gain", "-n", -6, "pad", 0, f"{tail}s", "trim", 0, f"{cycle + tail}s"], where)
    head, rest = os.path.join(work, "head.wav"), os.path.join(work, "tail.wav")
    head_fx, tail_fx = [], []
    if not sound.fold_tail:
        head_fx = ["fade", "q", f"{tail}s"]
        tail_fx = ["fade", "q", 0, f"{tail}s", f"{tail}s"]
    sox([full, head, "trim", 0, f"{cycle}s"] + head_fx, where)
    sox([full, rest, "trim", f"{cycle}s", f"{tail}s"] + tail_fx, where)
    sox(["-m", "-v", 1, head, "-v", 1, rest, dst], where)


def sample_count(path, where):
    return int(run(["soxi", "-s", path], where).strip())


def length_of(path, where):
    return float(run(["soxi", "-D", path], where).strip())


# ---------------------------------------------------------------- languages

def read_languages(src):
    """The codes in game/locale/LINGUAS (one or more a line, '#' starts a comment)."""
    path = os.path.join(src, LOCALE_DIR, "LINGUAS")
    try:
        with open(path, encoding="utf-8") as f:
            words = [w for line in f for w in line.partition("#")[0].split()]
    except FileNotFoundError:
        return []
    for code in words:
        checked_name(code, "language code", path)
        if not os.path.isfile(os.path.join(src, LOCALE_DIR, code + ".po")):
            raise SourceError(f"{path}: language \"{code}\" has no catalogue {code}.po beside it")
    return words


def compile_catalogues(src, out, languages):
    """Each game/locale/<code>.po as <out>/locale/<code>.mo; gives the loaded catalogues."""
    folder = os.path.join(out, "locale")
    os.makedirs(folder, exist_ok=True)
    catalogues = {}
    for code in languages:
        po, mo = os.path.join(src, LOCALE_DIR, code + ".po"), os.path.join(folder, code + ".mo")
        if not is_fresh(mo, po):
            run(["msgfmt", "--check-format", "-o", mo + ".part", po], po)
            os.replace(mo + ".part", mo)
        with open(mo, "rb") as f:
            catalogues[code] = gettext.GNUTranslations(f)
        catalogues[code].add_fallback(Untranslated())
    prune(folder, {os.path.join(folder, c + ".mo") for c in languages}, ".mo")
    return catalogues


class Untranslated(gettext.NullTranslations):
    """Tells a text the catalogue lacks from one it keeps as in English ("Super!" in German)."""

    def gettext(self, message):
        return None


def spoken_clips(clips, catalogues, voice_languages):
    """Per language: each English voice clip the catalogue translates, spoken in that language."""
    spoken = {}
    for code, catalogue in catalogues.items():
        if code not in voice_languages or not (code in recipes.FESTIVAL or code in VOICE_LANGUAGES):
            continue
        engine = engine_of(code)
        spoken[code] = []
        for clip in clips:
            text = catalogue.gettext(clip.text) if clip.kind == "voice" else None
            if not text:
                continue
            said = hashlib.sha1(f"{engine}\n{clip.arg}\n{text}".encode()).hexdigest()[:10]
            spoken[code].append(dataclasses.replace(
                clip, text=text, language=code, file=f"sounds/{code}/{clip.id}-{said}.ogg"))
    return spoken


# ---------------------------------------------------------------- running tools

def run(cmd, where, stdin=None, messages=False, encoding="utf-8"):
    """The tool's output (with its messages on stderr after it if `messages`); a failure is an error."""
    try:
        done = subprocess.run(cmd, input=stdin, capture_output=True, encoding=encoding, errors="replace")
    except OSError as e:
        raise SourceError(f"{where}: cannot run {cmd[0]} ({e.strerror})") from None
    if done.returncode != 0:
        detail = (done.stderr or done.stdout).strip().splitlines()
        last = detail[-1] if detail else f"exit status {done.returncode}"
        raise SourceError(f"{where}: {cmd[0]} failed: {last}")
    return done.stdout + done.stderr if messages else done.stdout


TOOLS = {"rsvg-convert": "librsvg2-bin", "espeak-ng": "espeak-ng", "text2wave": "festival", "sox": "sox",
         "soxi": "sox", "oggenc": "vorbis-tools"}


def missing_tools(pictures, clips, spoken):
    needed = (["rsvg-convert"] if pictures else []) + (["sox", "soxi", "oggenc"] if clips else [])
    speaking = {c.language or "en" for c in clips + [c for code in spoken for c in spoken[code]] if c.kind == "voice"}
    voices = [recipes.FESTIVAL[code] for code in sorted(speaking) if code in recipes.FESTIVAL]
    needed += (["text2wave"] if voices else []) + (["espeak-ng"] if speaking - set(recipes.FESTIVAL) else [])
    missing = [f"missing tool {t} (Debian package {TOOLS[t]})" for t in needed if not shutil.which(t)]
    missing += [f"missing Festival voice {v.voice} (Debian package {v.package})" for v in voices
                if not os.path.isdir(os.path.join(FESTIVAL_VOICES, v.folder, v.voice))]
    return missing


def engines_said(spoken):
    """The build's line on who speaks each language, e.g. "voices: en Festival cmu_us_slt_arctic_hts,
    ar de espeak-ng"."""
    festival = [f"{code} {engine_of(code)}" for code in ["en"] + sorted(spoken) if code in recipes.FESTIVAL]
    espeak = [code for code in sorted(spoken) if code not in recipes.FESTIVAL]
    return "voices: " + ", ".join(festival + ([" ".join(espeak) + " espeak-ng"] if espeak else []))


# ---------------------------------------------------------------- the build

def newest_source(path):
    return max(os.stat(p).st_mtime_ns for p in (path,) + SCRIPTS)


def is_fresh(dst, src):
    try:
        return os.stat(dst).st_mtime_ns >= newest_source(src)
    except FileNotFoundError:
        return False


def read_manifest(path):
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        return data if isinstance(data, dict) else {}
    except (OSError, ValueError):
        return {}


def write_manifest(path, entries):
    lines = [f"  {json.dumps(key)}: {json.dumps(entries[key])}" for key in sorted(entries)]
    text = "{\n" + ",\n".join(lines) + "\n}\n" if lines else "{}\n"
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(path + ".part", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".part", path)


def prune(folder, keep, extension):
    """Removes outputs whose source is gone, and leftovers of interrupted runs."""
    for base, dirs, files in os.walk(folder, topdown=False):
        for f in files:
            path = os.path.join(base, f)
            if (f.endswith(extension) and path not in keep) or f.endswith(".part"):
                os.remove(path)
        if base != folder and not os.listdir(base):
            os.rmdir(base)


def build(pictures, clips, spoken, out, jobs):
    """`spoken` holds each language's own voice clips; they are remade only when what they say changes."""
    art_dir, sound_dir = os.path.join(out, "art"), os.path.join(out, "sounds")
    own = [c for code in spoken for c in spoken[code]]
    outputs = [f for p in pictures for f in p.files] + [c.file for c in clips + own]
    folders = {art_dir, sound_dir} | {os.path.dirname(os.path.join(out, f)) for f in outputs}
    for folder in folders:
        os.makedirs(folder, exist_ok=True)
    old_sounds = read_manifest(os.path.join(sound_dir, "manifest.json"))
    old_pics = read_manifest(os.path.join(art_dir, "manifest.json"))
    opacity = {p.id: known_opacity(p, old_pics.get(p.id)) for p in pictures}
    todo_pics = [p for p in pictures
                 if opacity[p.id] is None or not all(is_fresh(os.path.join(out, f), p.src) for f in p.files)]
    todo_clips = [c for c in clips if not is_fresh(os.path.join(out, c.file), c.src)]
    todo_clips += [c for c in own if not is_fresh(os.path.join(out, c.file), SCRIPTS[0])]
    todo_clips.sort(key=lambda c: c.kind != "music")  # the longest jobs first
    errors = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        jobs_done = [(None, pool.submit(make_clip, c, out)) for c in todo_clips]
        jobs_done += [(p.id, pool.submit(make_picture, p, out)) for p in todo_pics]
        for pic_id, job in jobs_done:
            try:
                opaque = job.result()
                if pic_id:
                    opacity[pic_id] = opaque
            except SourceError as e:
                errors.append(str(e))
    if errors:
        return errors, 0, 0
    try:
        sounds = {c.id: sound_entry(c, out, old_sounds.get(c.id), c in todo_clips) for c in clips}
        local = {}
        for code in spoken:
            old = read_manifest(os.path.join(sound_dir, f"manifest.{code}.json"))
            local[code] = dict(sounds)
            local[code].update({c.id: sound_entry(c, out, old.get(c.id), c in todo_clips) for c in spoken[code]})
    except SourceError as e:
        return [str(e)], 0, 0
    for code, entries in local.items():
        write_manifest(os.path.join(sound_dir, f"manifest.{code}.json"), entries)
    for f in os.listdir(sound_dir):
        if re.fullmatch(r"manifest\.[A-Za-z0-9_-]+\.json", f) and f.split(".")[1] not in local:
            os.remove(os.path.join(sound_dir, f))
    write_manifest(os.path.join(art_dir, "manifest.json"), {p.id: picture_entry(p, opacity[p.id]) for p in pictures})
    write_manifest(os.path.join(sound_dir, "manifest.json"), sounds)
    prune(art_dir, {os.path.join(out, f) for p in pictures for f in p.files}, ".png")
    prune(sound_dir, {os.path.join(out, c.file) for c in clips + own}, ".ogg")
    return [], len(todo_pics), len(todo_clips)


def sound_entry(clip, out, old, remade):
    """Lengths are measured on the produced file; an untouched clip keeps its measured length."""
    if not remade and isinstance(old, dict) and old.get("file") == clip.file \
            and isinstance(old.get("length"), (int, float)):
        return old
    return {"file": clip.file, "length": round(length_of(os.path.join(out, clip.file), clip.src), 3)}


def main():
    parser = argparse.ArgumentParser(description="Build the game's pictures and sounds.")
    parser.add_argument("--src", required=True, help="repository root")
    parser.add_argument("--out", help="output folder, e.g. <build>/assets")
    parser.add_argument("--check", action="store_true", help="validate the sources only")
    parser.add_argument("--voice-languages", default="all",
                        help="languages to speak the voices in: \"all\" (default), \"none\" or codes "
                             "separated by commas or semicolons")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="parallel jobs")
    args = parser.parse_args()
    if not args.check and not args.out:
        parser.error("--out is required unless --check is given")
    src = os.path.abspath(args.src)
    if not os.path.isdir(src):
        parser.error(f"--src {src} is not a folder")

    started = time.monotonic()
    errors = []
    pictures, clips = find_sources(src, errors)
    try:
        languages = read_languages(src)
    except SourceError as e:
        errors.append(str(e))
        languages = []
    if not errors and not args.check and languages and not shutil.which("msgfmt"):
        errors.append("missing tool msgfmt (Debian package gettext)")
    made_pics = made_clips = 0
    if not errors and not args.check:
        out = os.path.abspath(args.out)
        wanted = args.voice_languages.strip().lower()
        voice_languages = set(languages) if wanted == "all" else set(re.split(r"[,;\s]+", wanted)) - {"none", ""}
        try:
            spoken = spoken_clips(clips, compile_catalogues(src, out, languages), voice_languages)
        except (SourceError, OSError) as e:
            errors.append(str(e))
        if not errors:
            errors = missing_tools(pictures, clips, spoken)
        if not errors:
            errors, made_pics, made_clips = build(pictures, clips, spoken, out, max(1, args.jobs))
    for e in errors:
        print(f"error: {e}", file=sys.stderr)
    if errors:
        print(f"assets: {len(errors)} error(s)", file=sys.stderr)
        return 1
    if args.check:
        print(f"assets: {len(pictures)} pictures and {len(clips)} sounds are valid")
    else:
        print(f"assets: {len(pictures)} pictures ({made_pics} made), {len(clips)} sounds "
              f"({made_clips} made) in {time.monotonic() - started:.1f} s")
        print(engines_said(spoken))
    return 0


if __name__ == "__main__":
    sys.exit(main())
