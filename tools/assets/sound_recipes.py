"""Sound recipes for build_assets.py: the voices, the effects and the tunes.

A Sound is a stack of layers mixed together and then shaped by `effects`. Each layer is a sox
effects chain run on silence, so it starts with `synth`; `pad S` at its end delays it by S seconds.
`length` is the length of the steady beds and, for a looping clip, of one cycle: in a layer,
`{len}` stands for it (plus the crossfade that closes the loop when the clip loops). A one-shot
clip lasts as long as its layers and effects make it.
Times are in seconds, frequencies in Hz. The builder normalises every clip to `peak` (dBFS) and
fades one-shot clips in and out, so the levels here only balance the layers of one sound.
Keep fades inside the layers: sox's fade after reverb does not know the length and cuts the clip.
"""

from dataclasses import dataclass
import random

RATE = 44100
PEAK_DB = -3.0          # every clip is normalised to this peak level
FADE_IN = 0.005         # one-shot clips: short fades so no clip starts or ends with a click
FADE_OUT = 0.03
LOOP_CROSSFADE = 0.25   # looping effects: the tail is crossfaded into the head over this time


@dataclass(frozen=True)
class Sound:
    length: float
    layers: tuple
    effects: str = ""
    fold_tail: bool = False  # tunes: ringing notes past the loop end are added onto its start
    peak: float = PEAK_DB    # steady drones are set lower so they sound as loud as the rest


@dataclass(frozen=True)
class Voice:
    espeak_voice: str
    pitch: int        # espeak-ng base pitch, 0..99
    speed: int        # words per minute
    effects: str      # sox chain on espeak-ng's trimmed speech
    festival: dict    # language -> sox chain on that language's Festival voice (FESTIVAL)


@dataclass(frozen=True)
class Festival:
    voice: str        # selected with (voice_<voice>)
    package: str      # the Debian package that installs it
    folder: str       # it lies in /usr/share/festival/voices/<folder>/<voice>
    encoding: str     # the text encoding it reads
    words: tuple = ()  # (word, syllables in its lexicon) its rules say wrongly in the game's lines

    def select(self):
        """The Scheme that selects the voice with its corrected words."""
        fixes = "".join(f"(lex.add.entry '(\"{word}\" nil ({syllables})))" for word, syllables in self.words)
        return f"(begin (voice_{self.voice}){fixes})"


# The languages Debian has a Festival voice for that reads the game's lines better than espeak-ng
# (docs/languages.md says why each was chosen or not); every other language is espeak-ng's.
# English is an HTS voice, one young woman's recorded voice modelled statistically; Italian a
# woman's diphones; Russian a man's recorded units, so his styles are pitched much further up.
FESTIVAL = {
    "en": Festival("cmu_us_slt_arctic_hts", "festvox-us-slt-hts", "us", "utf-8"),
    "it": Festival("lp_diphone", "festvox-italp16k", "italian", "latin-1"),
    "ru": Festival("msu_ru_nsh_clunits", "festvox-ru", "russian", "utf-8", words=(
        # Stressed on the wrong syllable by its rules: молодéц, в садý, самóй, здóрово.
        ("молодец", "((m ay) 0) ((l a) 0) ((dd ee c) 1)"),
        ("саду", "((s a) 0) ((d uu) 1)"),
        ("самой", "((s a) 0) ((m oo j) 1)"),
        ("здорово", "((z d oo) 1) ((r ay) 0) ((v a) 0)"),
    )),
}


def shaped(colour, **shifts):
    """Per Festival language: (cents, pace) before the style's colour. `pitch` in sox moves the
    formants with the pitch (smaller or older), `tempo -s` changes the pace and keeps the pitch."""
    return {code: f"pitch {cents:+d} tempo -s {pace} {colour}" for code, (cents, pace) in shifts.items()}


# The styles tell one speaker apart as different people by pitch and pace. espeak-ng's formant
# voices get the style's variant, pitch and speed, then `effects`.
GRANDMA_COLOUR = "bass +4 200 treble -2 lowpass 7000 pad 0 0.2 reverb 25 50 40"
VOICES = {
    "grandma": Voice("en+aunty", 48, 128,
                     "pitch -60 bass +4 200 treble -3 lowpass 6000 pad 0 0.2 reverb 25 50 40",
                     shaped(GRANDMA_COLOUR, en=(-230, 0.86), it=(-300, 0.9), ru=(300, 0.95))),
    "girl": Voice("en+f5", 78, 160,
                  "pitch +380 treble +2 pad 0 0.1 reverb 10",
                  shaped("treble +2 pad 0 0.1 reverb 10", en=(420, 1.05), it=(400, 1.05), ru=(800, 1.2))),
    "cheer": Voice("en+Andrea", 72, 150,
                   "pitch +250 treble +2 pad 0 0.2 reverb 20 50 50",
                   shaped("treble +2 pad 0 0.2 reverb 20 50 50", en=(330, 1.04), it=(330, 1.04), ru=(700, 1.15))),
    "press": Voice("en+anika", 70, 168,
                   "pitch +250 treble +1 pad 0 0.1 reverb 12",
                   shaped("treble +1 pad 0 0.1 reverb 12", en=(360, 1.12), it=(360, 1.12), ru=(750, 1.25))),
}


def at(start, chain):
    return f"{chain} pad {start:.4f}"


def ding(start, freq, ring, vol=1.0):
    """A plucked, bell-like note."""
    return at(start, f"synth {ring:.3f} pluck {freq:.2f} vol {vol}")


def blip(start, dur, sweep, vol=1.0, wave="sine"):
    """A short tone or sweep ("300:900") that dies away over its length."""
    return at(start, f"synth {dur:.3f} {wave} {sweep} fade q 0.002 {dur:.3f} {dur * 0.8:.3f} vol {vol}")


def grain(start, dur, filt, vol=1.0, noise="whitenoise"):
    """A tiny burst of filtered noise: clicks, crackles, crunches."""
    return at(start, f"synth {dur:.3f} {noise} {filt} fade q 0.001 {dur:.3f} {dur * 0.8:.3f} vol {vol}")


def arpeggio(freqs, step, ring, shimmer):
    layers = []
    for i, f in enumerate(freqs):
        layers.append(ding(i * step, f, ring))
        layers.append(blip(i * step, ring, f"{f * 2:.2f}", shimmer))
    return tuple(layers)


def scattered(seed, count, span, make):
    """`count` events at fixed pseudo-random times in `span`, the same on every build."""
    rng = random.Random(seed)
    return tuple(make(rng.uniform(*span), rng) for _ in range(count))


FX = {
    # Soft cloth on a surface: four strokes a second.
    "rubbing": Sound(1.0, (
        "synth {len} pinknoise band 1000 700 tremolo 4 80 lowpass 3500",
    )),
    # Bristles: brighter than rubbing, with a soft body underneath.
    "scrub": Sound(0.8, (
        "synth {len} whitenoise band 2200 1400 tremolo 5 90 lowpass 5000",
        "synth {len} brownnoise lowpass 800 tremolo 5 70 vol 0.5",
    )),
    "spray": Sound(0.45, (
        "synth 0.45 whitenoise highpass 2500 lowpass 9000 fade q 0.03 0.45 0.3",
    )),
    "sprayburst": Sound(0.5, (
        "synth 0.22 whitenoise highpass 2500 lowpass 9000 fade q 0.02 0.22 0.15",
        at(0.24, "synth 0.26 whitenoise highpass 2500 lowpass 9000 fade q 0.02 0.26 0.18"),
    )),
    # Running water: a murmuring bed with bubbles popping up through it.
    "tapwater": Sound(2.0, (
        "synth {len} pinknoise band 1200 900 lowpass 4000 tremolo 11 35 vol 0.6 fade q 0.1 {len} 0.4",
    ) + scattered("tapwater", 16, (0.05, 1.8), lambda t, r: blip(
        t, 0.06, f"{r.uniform(500, 900):.0f}:{r.uniform(1100, 1700):.0f}", 0.5)),
        "pad 0 0.3 reverb 30"),
    # A lid dropping shut: a low thunk and a bright clink.
    "dustbin": Sound(0.6, (
        blip(0, 0.25, "160:60"),
        ding(0.03, 740, 0.5, 0.5),
        ding(0.05, 1109, 0.45, 0.35),
    ), "pad 0 0.2 reverb 20"),
    # An item snapping into its place: a little upward bloop and a note.
    "place": Sound(0.4, (
        blip(0, 0.09, "420:840"),
        ding(0.05, 880, 0.35, 0.7),
        blip(0.05, 0.3, "1760", 0.15),
    ), "pad 0 0.15 reverb 20"),
    # One counted step (a stain, a spot, a stitch): a single bright note, shorter than "place".
    "step": Sound(0.3, (
        ding(0, 1318.5, 0.25, 0.6),
        blip(0.02, 0.2, "2637", 0.12),
    ), "pad 0 0.1 reverb 20"),
    # The milestone: a rising sparkly arpeggio in C major.
    "stars": Sound(1.6, arpeggio((1046.5, 1318.5, 1568.0, 2093.0, 2637.0), 0.08, 1.1, 0.15),
                   "pad 0 0.4 reverb 40 50 60"),
    # The little sparkle that goes with every success.
    "sparkle": Sound(0.8, arpeggio((1568.0, 1975.5, 2349.3, 3136.0), 0.05, 0.5, 0.1) + (
        "synth 0.6 sine 4000:6000 tremolo 20 90 fade q 0.01 0.6 0.4 vol 0.08",
    ), "pad 0 0.25 reverb 35"),
    # A toy lawnmower: a soft buzzing engine chugging twelve times a second.
    "lawnmower": Sound(1.0, (
        "synth {len} sawtooth 55 lowpass 500 tremolo 12 60",
        "synth {len} brownnoise lowpass 400 tremolo 12 50 vol 0.4",
        "synth {len} square 110 lowpass 300 vol 0.2",
    ), peak=-8.0),
    # Wiping with a duster, with a little squeak on each pass.
    "cleaning": Sound(1.2, (
        "synth {len} pinknoise highpass 1200 lowpass 5000 tremolo 2.5 90 vol 0.6",
        at(0.35, "synth 0.12 sine 1700:2300 tremolo 30 40 fade q 0.01 0.12 0.05 vol 0.25"),
        at(0.85, "synth 0.12 sine 2000:2600 tremolo 30 40 fade q 0.01 0.12 0.05 vol 0.2"),
    )),
    # A shell cracking, then the egg plopping into the bowl.
    "eggbreak": Sound(0.5, (
        grain(0, 0.015, "highpass 1500"),
        grain(0.03, 0.015, "highpass 1800", 0.8),
        grain(0.07, 0.02, "highpass 1200", 0.7),
        blip(0, 0.03, "900:300", 0.5),
        blip(0.16, 0.15, "380:140", 0.7),
    ), "pad 0 0.1 reverb 15"),
    # Oil sizzling in the pan: a quiet hiss full of crackles.
    "fryingsizzle": Sound(2.0, (
        "synth {len} whitenoise highpass 3000 lowpass 9000 tremolo 7 30 vol 0.3",
    ) + scattered("fryingsizzle", 40, (0.0, 2.2), lambda t, r: grain(
        t, 0.008, "highpass 2000", round(r.uniform(0.15, 0.5), 2)))),
    # Button press: a soft wooden tock.
    "click": Sound(0.06, (
        blip(0, 0.06, "1400"),
        blip(0, 0.02, "2800", 0.4),
    ), peak=-6.0),
    "pop": Sound(0.11, (
        blip(0, 0.07, "300:1300"),
        blip(0.06, 0.05, "1300", 0.4),
    )),
    # Test tone of exactly half a second.
    "beep": Sound(0.5, ("synth 0.5 sine 880",)),
    # Washing machine: a slow drum turn over a motor hum.
    "machinesound": Sound(2.0, (
        "synth {len} sine 50 tremolo 1 40 vol 0.6",
        "synth {len} sawtooth 100 lowpass 350 vol 0.3",
        "synth {len} brownnoise lowpass 700 tremolo 1 90 vol 0.5",
    ), peak=-8.0),
    "doorclose": Sound(0.5, (
        blip(0, 0.3, "110:55"),
        grain(0, 0.08, "lowpass 900", 0.6, "brownnoise"),
        blip(0.06, 0.03, "2200", 0.3),
    ), "pad 0 0.1 reverb 20"),
    # Three knocks on wood.
    "hammering": Sound(1.2, tuple(
        layer for t in (0.0, 0.4, 0.8) for layer in (
            blip(t, 0.12, "300:150"),
            grain(t, 0.02, "lowpass 3000", 0.4),
        )), "pad 0 0.1 reverb 15"),
    # A paint roller: soft and squishy, two rolls a second.
    "painting": Sound(1.0, (
        "synth {len} brownnoise lowpass 1200 tremolo 2 80",
        "synth {len} pinknoise band 600 400 tremolo 2 60 vol 0.5",
    ), peak=-7.0),
    # A spade in sand: a crunchy bed with grains.
    "sanddig": Sound(1.0, (
        "synth {len} brownnoise band 1500 1000 tremolo 3 95",
    ) + scattered("sanddig", 20, (0.0, 1.2), lambda t, r: grain(
        t, 0.012, "band 2500 1500", round(r.uniform(0.3, 0.8), 2)))),
    # A file rasping back and forth.
    "filer": Sound(0.6, (
        "synth {len} whitenoise band 3500 2000 tremolo 5 95 lowpass 7000",
    )),
}


NOTE_STEPS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note_hz(name):
    """"C5", "F#4", "Bb3" -> Hz (A4 = 440)."""
    letter, rest = name[0], name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    semitones = NOTE_STEPS[letter] + shift + 12 * (int(rest) - 4)
    return 440.0 * 2 ** (semitones / 12)


def parse_line(notes):
    """"C5:1 r:0.5 E5:0.5" -> [(start beat, beats, note or None)]."""
    out, beat = [], 0.0
    for item in notes.split():
        name, beats = item.split(":")
        out.append((beat, float(beats), None if name == "r" else name))
        beat += float(beats)
    return out


def tune(bpm, melody, bass):
    """A loopable tune: plucked melody, soft bass, a light off-beat tick."""
    beat = 60.0 / bpm
    lead, low = parse_line(melody), parse_line(bass)
    beats = sum(b for _, b, _ in lead)
    if beats != sum(b for _, b, _ in low):
        raise ValueError("tune: melody and bass differ in length")
    layers = []
    for start, length, name in lead:
        if name:
            layers.append(ding(start * beat, note_hz(name), length * beat + 0.6, 0.8))
    for start, length, name in low:
        if name:
            dur = length * beat
            layers.append(at(start * beat, f"synth {dur:.3f} triangle {note_hz(name):.2f} "
                                           f"fade q 0.01 {dur:.3f} {dur * 0.7:.3f} vol 0.45"))
    tick = f"synth {beat:.3f} whitenoise highpass 7000 fade q 0.001 0.03 0.025 pad 0 {beat - 0.03:.3f}"
    layers.append(f"{tick} vol 0.12 repeat {int(beats) - 1} pad {beat / 2:.3f}")
    return Sound(beats * beat, tuple(layers), "lowpass 9000 reverb 25 50 40", fold_tail=True)


TUNES = {
    # Eight bars in C major: C F G C | C Am F-G C.
    "menu": tune(
        120,
        "C5:0.5 E5:0.5 G5:1 E5:0.5 G5:0.5 C6:1 "
        "A5:1 F5:0.5 A5:0.5 G5:2 "
        "F5:0.5 E5:0.5 D5:1 G5:0.5 F5:0.5 E5:0.5 D5:0.5 "
        "E5:0.5 D5:0.5 C5:2 r:1 "
        "E5:0.5 G5:0.5 C6:1 B5:0.5 A5:0.5 G5:1 "
        "A5:0.5 C6:0.5 E6:1 D6:0.5 C6:0.5 A5:1 "
        "F5:0.5 A5:0.5 C6:1 G5:0.5 B5:0.5 D6:1 "
        "C6:1 G5:0.5 E5:0.5 C5:1 r:1",
        "C3:1 G3:1 C3:1 G3:1 F2:1 C3:1 F2:1 C3:1 "
        "G2:1 D3:1 G2:1 D3:1 C3:1 G3:1 C3:1 G2:1 "
        "C3:1 G3:1 C3:1 G3:1 A2:1 E3:1 A2:1 E3:1 "
        "F2:1 C3:1 G2:1 D3:1 C3:1 G3:1 C3:1 r:1",
    ),
}
