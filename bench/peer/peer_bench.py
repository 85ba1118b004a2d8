#!/usr/bin/env python3
"""Tidy Time side by side with the engine a developer would pick instead (Godot 3 from Debian).

    bench/peer/peer_bench.py [--build BUILD] [--rounds N]

Installs godot3 and godot3-server from Debian when missing, makes their empty projects in a
temporary folder, opens one virtual display (Xvfb, 1280x720) for the window figures, and runs every
figure for both programs in interleaved rounds (the order swapped each round, so neither always runs
on a warmer machine). Prints a Markdown table: medians with min and max, and the ratio Tidy Time /
Godot. Sound is off for both (dummy drivers). Not part of CI: it takes about a minute a round.
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PEER_PACKAGES = ("godot3", "godot3-server")
SETTLE = 2.0      # seconds a window runs before its CPU is counted
STILL_SETTLE = 6.0  # the main menu's title takes about 4 s to come in; idle starts after it
MEASURE = 4.0     # seconds its CPU is counted for
DISPLAY_HZ = 60   # both programs draw at most this many frames a second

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
    missing = [p for p in PEER_PACKAGES if not shutil.which(p)]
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


def cpu_while_running(cmd, env, cwd, settle=SETTLE):
    """Seconds of CPU per second of a window left running, after it settled."""
    proc = subprocess.Popen(cmd, env=env, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(settle)
        before = cpu_seconds(proc.pid)
        time.sleep(MEASURE)
        after = cpu_seconds(proc.pid)
    finally:
        proc.kill()
        proc.wait()
    return (after - before) / MEASURE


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

    def walkthrough(self, who):
        if who != "tt":
            return None
        play = os.path.join(REPO, "tests", "play", "kitchen.play")
        wall, mib, err = run_once([self.tt, "--headless", "--play", play, "--seed", "1", "--log"],
                                  self.headless, self.work)
        game = float(re.search(r"played ([0-9.]+) s of game time", err).group(1))
        return game / wall, mib

    def selection(self, who):
        if who != "tt":
            return None
        _, mib, _ = run_once([self.tt, "--headless", "--scene", "Selection", "--wait", "3", "--shot", "sel.png"],
                             self.headless, self.work)
        return mib

    def frame_cpu(self, who):
        if who == "tt":
            cmd = [self.tt, "--scene", "KitchenScene"]
        else:
            cmd = self.godot("godot3", "empty")
        return cpu_while_running(cmd, self.window, self.work) / DISPLAY_HZ * 1000

    def still_cpu(self, who):
        if who == "tt":
            cmd = [self.tt, "--scene", "MainMenu"]
        else:
            cmd = self.godot("godot3", "still")
        return cpu_while_running(cmd, self.window, self.work, STILL_SETTLE) * 100


# (figure, bench method, how a value reads, goal)
ROWS = (
    ("headless start to the first saved frame (KitchenScene), s", "headless_start", 0, "faster than Godot's empty project"),
    ("headless start, peak MiB", "headless_start", 1, "under 64 MiB"),
    ("window start to the first shown frame (Xvfb 1280x720), s", "window_start", 0, "under a third of Godot's"),
    ("window start, peak MiB", "window_start", 1, ""),
    ("peak memory, whole kitchen walkthrough, MiB", "walkthrough", 1, "under 100 MiB"),
    ("peak memory, selection screen, MiB", "selection", None, "under 80 MiB"),
    ("CPU per frame, kitchen in the window, ms", "frame_cpu", None, "under Godot's empty project"),
    ("CPU on a still screen (main menu, idle), % of a core", "still_cpu", None, "under 3 %"),
    ("kitchen walkthrough with its 21 screenshots, x real time", "walkthrough", 0, "300x"),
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
    with tempfile.TemporaryDirectory(prefix="tt_peer_") as work:
        xvfb, display = start_display()
        try:
            bench = Bench(os.path.abspath(args.build), make_projects(work), display, work)
            samples = collect(bench, max(1, args.rounds))
        finally:
            xvfb.terminate()
            xvfb.wait()
    print(f"{args.rounds} interleaved rounds, medians (min to max), on {os.cpu_count()} cores")
    print(table(samples))
    return 0


if __name__ == "__main__":
    sys.exit(main())
