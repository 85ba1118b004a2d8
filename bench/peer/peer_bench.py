#!/usr/bin/env python3
"""Tidy Time side by side with the engine a developer would pick instead (Godot 3 from Debian).

    bench/peer/peer_bench.py [--build BUILD] [--rounds N]

Installs godot3, godot3-server and xdotool from Debian when missing, makes Godot's empty projects
in a temporary folder, opens one virtual display (Xvfb, 1280x720) for the window figures, and runs
every figure for both programs in interleaved rounds (the order swapped each round, so neither
always runs on a warmer machine). The window figures count CPU over MEASURE seconds and frames
from each program's own counter (Tidy Time's --frame-counts, Godot's --print-fps); xdotool taps the
kitchen's intro away and drags its first waste item. Prints a Markdown table: medians with min and
max, and the ratio Tidy Time / Godot, with the machine's load before and after. Sound is off for
both (dummy drivers). Not part of CI: it takes about two minutes a round.
"""

import argparse
import math
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PEER_PACKAGES = {"godot3": "godot3", "godot3-server": "godot3-server", "xdotool": "xdotool"}  # program: Debian package
SETTLE = 2.0        # seconds a window runs before its CPU is counted
STILL_SETTLE = 6.0  # the main menu's title takes about 4 s to come in; idle starts after it
INTRO = 20.0        # at most this long until the kitchen's ok button can be tapped
MEASURE = 20.0      # seconds CPU and frames are counted for (a clock tick is then 0.05 % of a core)
DRAG = 10.0         # seconds a finger drags
OK_BUTTON = (640, 628)      # the intro's ok button, in window pixels
FIRST_WASTE = (344, 187)    # waste1, the peel on the fridge's top shelf

MAIN_SCENE = """[gd_scene format=2]

[node name="Main" type="Node2D"]
"""
PROJECT = """config_version=4

[application]
config/name="Empty"
run/main_scene="res://main.tscn"
{extra}
[display]
window/size/width=1280
window/size/height=720

[debug]
settings/fps/force_fps=60
"""


def install_peer():
    missing = [package for program, package in PEER_PACKAGES.items() if not shutil.which(program)]
    if not missing:
        return
    root = [] if os.geteuid() == 0 else ["sudo"]
    print(f"installing {' '.join(missing)} from Debian", file=sys.stderr)
    subprocess.run(root + ["apt-get", "install", "-y", "-qq", "--no-install-recommends", *missing],
                   check=True, env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))


def make_projects(folder):
    """The empty project, and the same with Godot's low-processor mode for the still screen."""
    paths = {}
    for name, extra in (("empty", ""), ("still", "run/low_processor_mode=true\n")):
        path = os.path.join(folder, name)
        os.makedirs(path)
        with open(os.path.join(path, "project.godot"), "w") as f:
            f.write(PROJECT.format(extra=extra))
        with open(os.path.join(path, "main.tscn"), "w") as f:
            f.write(MAIN_SCENE)
        paths[name] = path
    return paths


def start_display():
    """An Xvfb server on a free display; answers (process, ":N")."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    return xvfb, ":" + number


def run_once(cmd, env, cwd):
    """Wall seconds, peak resident MiB and the process's own stderr of one run to its end."""
    started = time.monotonic()
    proc = subprocess.Popen(cmd, env=env, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.monotonic() - started
    err = proc.stderr.read().decode(errors="replace")
    proc.stderr.close()
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError(f"{' '.join(cmd)} failed:\n{err[-2000:]}")
    return wall, usage.ru_maxrss / 1024, err


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class Counted:
    """A running window whose own frame counter is read from its output, one line a second. A reader
    thread notes each count with the CPU used and the time as the line comes."""

    def __init__(self, cmd, env, cwd, parse):
        self.proc = subprocess.Popen(cmd, env=env, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                     text=True, bufsize=1)
        self.parse = parse  # line -> frames drawn so far, or None
        self.counts = []    # (frames drawn so far, CPU seconds, time)
        self.lines = []
        self.changed = threading.Condition()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.proc.stdout:
            frames = self.parse(line)
            with self.changed:
                if frames is not None:
                    try:
                        self.counts.append((frames, cpu_seconds(self.proc.pid), time.monotonic()))
                    except OSError:
                        break
                self.lines.append(line)
                self.changed.notify_all()

    def wait_for(self, text, seconds, retry):
        """Waits for an output line holding `text`, calling `retry` every 2 s meanwhile."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            retry()
            with self.changed:
                if self.changed.wait_for(lambda: any(text in line for line in self.lines), timeout=2):
                    return
        raise RuntimeError(f"no \"{text}\" from the window in {seconds:.0f} s")

    def measure(self, seconds):
        """(CPU share of a core, frames drawn a second, frames drawn in the calmest second) over about
        `seconds`, from count to count."""
        start = len(self.counts)
        with self.changed:
            if not self.changed.wait_for(lambda: len(self.counts) > start and
                                         self.counts[-1][2] - self.counts[start][2] >= seconds,
                                         timeout=seconds + 10):
                raise RuntimeError("the window stopped counting its frames")
            counts = self.counts[start:]
        (frames0, cpu0, t0), (frames1, cpu1, t1) = counts[0], counts[-1]
        calmest = min(b[0] - a[0] for a, b in zip(counts, counts[1:]))
        return (cpu1 - cpu0) / (t1 - t0), (frames1 - frames0) / (t1 - t0), calmest

    def close(self):
        self.proc.kill()
        self.proc.wait()
        self.reader.join()
        self.proc.stdout.close()


def tt_drawn(line):
    m = re.match(r"frames: \d+ run, (\d+) drawn", line)
    return int(m.group(1)) if m else None


class GodotDrawn:
    """Godot prints its frames a second each second; summed, they count the frames drawn."""

    def __init__(self):
        self.total = 0

    def __call__(self, line):
        m = re.match(r"(?:Project|Game) FPS: (\d+)", line)
        if not m:
            return None
        self.total += int(m.group(1))
        return self.total


def xdotool(display, *args):
    subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=display), check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def window_id(display, title):
    out = subprocess.run(["xdotool", "search", "--sync", "--name", title], env=dict(os.environ, DISPLAY=display),
                         check=True, capture_output=True, text=True, timeout=INTRO).stdout.split()
    return out[0]


def drag_chain(window, seconds):
    """xdotool's commands for a finger pressing the first waste item and circling with it."""
    x0, y0 = FIRST_WASTE
    chain = ["mousemove", "--window", window, str(x0), str(y0), "mousedown", "1"]
    steps = int(seconds * 30)
    for i in range(1, steps + 1):
        a = 2 * math.pi * i / 60
        chain += ["sleep", "0.033", "mousemove", "--window", window,
                  str(int(x0 + 150 + 120 * math.cos(a) - 120)), str(int(y0 + 150 + 90 * math.sin(a)))]
    return chain + ["mouseup", "1"]


class Bench:
    def __init__(self, build, projects, display, work):
        self.tt = os.path.join(build, "tidytime")
        self.projects = projects
        self.work = work
        data = os.path.join(work, "data")
        # Godot writes its logs there and cannot make the folders itself.
        os.makedirs(os.path.join(data, "godot", "app_userdata", "Empty", "logs"), exist_ok=True)
        base = dict(os.environ, SDL_AUDIODRIVER="dummy", XDG_DATA_HOME=data)
        base.pop("SDL_VIDEODRIVER", None)
        self.headless = dict(base, SDL_VIDEODRIVER="dummy")
        self.window = dict(base, DISPLAY=display)
        self.display = display

    def godot(self, binary, project, *args):
        return [binary, "--path", self.projects[project], "--audio-driver", "Dummy", *args]

    # Each figure answers {"tt": value, "peer": value or None}; a run answers one or two values.
    def headless_start(self, who):
        if who == "tt":
            wall, mib, _ = run_once([self.tt, "--headless", "--scene", "KitchenScene", "--shot", "first.png"],
                                    self.headless, self.work)
        else:
            wall, mib, _ = run_once(self.godot("godot3-server", "empty", "--quit"), self.headless, self.work)
        return wall, mib

    def window_start(self, who):
        if who == "tt":
            cmd = [self.tt, "--scene", "KitchenScene", "--frames", "1"]
        else:
            cmd = self.godot("godot3", "empty", "--quit")
        wall, mib, _ = run_once(cmd, self.window, self.work)
        return wall, mib

    def walkthroughs(self, who):
        """The slowest of the five rooms' walkthroughs with their screenshots (x real time), and the
        highest peak MiB among them."""
        if who != "tt":
            return None
        speeds, peaks = [], []
        for room in WALKTHROUGHS:
            play = os.path.join(REPO, "tests", "play", room + ".play")
            wall, mib, err = run_once([self.tt, "--headless", "--play", play, "--seed", "1", "--log"],
                                      self.headless, self.work)
            game = float(re.search(r"played ([0-9.]+) s of game time", err).group(1))
            speeds.append(game / wall)
            peaks.append(mib)
        return min(speeds), max(peaks)

    def selection(self, who):
        if who != "tt":
            return None
        _, mib, _ = run_once([self.tt, "--headless", "--scene", "Selection", "--wait", "3", "--shot", "sel.png"],
                             self.headless, self.work)
        return mib

    def room(self, who):
        """The kitchen at rest, then while a finger drags (Godot's empty project drawing every frame,
        for both): CPU % at rest and dragging, frames a second at rest and dragging, CPU ms per drawn
        frame at rest and dragging, frames in the calmest second at rest."""
        if who == "tt":
            window = Counted([self.tt, "--scene", "KitchenScene", "--frame-counts", "--log"], self.window, self.work,
                             tt_drawn)
        else:
            window = Counted(self.godot("godot3", "empty", "--print-fps"), self.window, self.work, GodotDrawn())
        try:
            if who == "tt":
                wid = window_id(self.display, "Tidy Time")
                time.sleep(8)  # the intro's two lines are typed, then the ok button comes
                window.wait_for("end of conversation", INTRO, lambda: xdotool(
                    self.display, "mousemove", "--window", wid, *map(str, OK_BUTTON), "click", "1"))
                time.sleep(2)  # the room comes in
            time.sleep(SETTLE)
            rest = window.measure(MEASURE)
            if who == "tt":
                dragging = subprocess.Popen(["xdotool", *drag_chain(wid, DRAG + 3)],
                                            env=dict(os.environ, DISPLAY=self.display),
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                time.sleep(1)
                drag = window.measure(DRAG)
                dragging.wait()
            else:
                drag = rest
        finally:
            window.close()
        return (rest[0] * 100, drag[0] * 100, rest[1], drag[1], rest[0] / max(rest[1], 1e-9) * 1000,
                drag[0] / max(drag[1], 1e-9) * 1000, rest[2])

    def still_cpu(self, who):
        if who == "tt":
            window = Counted([self.tt, "--scene", "MainMenu", "--frame-counts"], self.window, self.work, tt_drawn)
        else:
            window = Counted(self.godot("godot3", "still", "--print-fps"), self.window, self.work, GodotDrawn())
        try:
            time.sleep(STILL_SETTLE)
            cpu = window.measure(MEASURE)[0]
        finally:
            window.close()
        return cpu * 100


WALKTHROUGHS = ("kitchen", "bathroom", "bedroom", "garden", "laundry")

# (figure, bench method, how a value reads, goal)
ROWS = (
    ("headless start to the first saved frame (KitchenScene), s", "headless_start", 0, "faster than Godot's empty project"),
    ("headless start, peak MiB", "headless_start", 1, "under 64 MiB"),
    ("window start to the first shown frame (Xvfb 1280x720), s", "window_start", 0, "a tenth of Godot's"),
    ("window start, peak MiB", "window_start", 1, "under 48 MiB"),
    ("peak memory, the five walkthroughs, highest, MiB", "walkthroughs", 1, "under 100 MiB"),
    ("peak memory, selection screen, MiB", "selection", None, "under 80 MiB"),
    (f"CPU, kitchen at rest after its intro (Godot: empty project), % of a core, {MEASURE:.0f} s", "room", 0, "at most 1.5 %"),
    ("frames drawn a second, kitchen at rest (the hint hand's gestures included)", "room", 2, ""),
    ("frames drawn in the calmest second, kitchen at rest", "room", 6, "about 24"),
    ("CPU per drawn frame, kitchen at rest, ms", "room", 4, ""),
    (f"CPU, kitchen while a finger drags, % of a core, {DRAG:.0f} s", "room", 1, "under 3 %"),
    ("frames drawn a second, kitchen while a finger drags (xdotool: 30 moves a second)", "room", 3, ""),
    ("CPU per drawn frame, kitchen while a finger drags, ms", "room", 5, "under Godot's empty project"),
    (f"CPU on a still screen (main menu; Godot: low-processor mode), % of a core, {MEASURE:.0f} s", "still_cpu", None,
     "under 3 %"),
    ("the five walkthroughs with their screenshots, slowest, x real time", "walkthroughs", 0, "1,500x"),
)


def collect(bench, rounds):
    samples = {}  # (method, who) -> list of results
    methods = list(dict.fromkeys(r[1] for r in ROWS))
    for n in range(rounds):
        order = ("tt", "peer") if n % 2 == 0 else ("peer", "tt")
        for method in methods:
            for who in order:
                result = getattr(bench, method)(who)
                if result is not None:
                    samples.setdefault((method, who), []).append(result)
        print(f"round {n + 1} of {rounds} done", file=sys.stderr)
    return samples


def summary(values):
    if not values:
        return "", None
    med = statistics.median(values)
    return f"{med:.3g} ({min(values):.3g} to {max(values):.3g})", med


def table(samples):
    lines = ["| Figure | Tidy Time | Godot 3, empty project | ratio | goal |", "|---|---|---|---|---|"]
    for title, method, part, goal in ROWS:
        cells, medians = [], []
        for who in ("tt", "peer"):
            values = [v if part is None else v[part] for v in samples.get((method, who), [])]
            text, med = summary(values)
            cells.append(text)
            medians.append(med)
        ratio = f"{medians[0] / medians[1]:.2f}" if None not in medians and medians[1] else ""
        lines.append(f"| {title} | {cells[0]} | {cells[1]} | {ratio} | {goal} |")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(REPO, "build"), help="the build folder holding tidytime")
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    if not os.access(os.path.join(args.build, "tidytime"), os.X_OK):
        parser.error(f"no tidytime in {args.build}: build first (tools/test.sh)")
    install_peer()
    load_before = os.getloadavg()[0]
    with tempfile.TemporaryDirectory(prefix="tt_peer_") as work:
        xvfb, display = start_display()
        try:
            bench = Bench(os.path.abspath(args.build), make_projects(work), display, work)
            samples = collect(bench, max(1, args.rounds))
        finally:
            xvfb.terminate()
            xvfb.wait()
    print(f"{args.rounds} interleaved rounds, medians (min to max), on {os.cpu_count()} cores; "
          f"load average {load_before:.1f} before, {os.getloadavg()[0]:.1f} after")
    print(table(samples))
    return 0


if __name__ == "__main__":
    sys.exit(main())
