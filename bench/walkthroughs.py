#!/usr/bin/env python3
"""How fast the five room walkthroughs play headless, with and without their screenshots.

    bench/walkthroughs.py [--build BUILD] [--against OTHER_BUILD] [--runs N]

Each walkthrough (tests/play/<room>.play, seed 1) runs N times with its `shot` lines, each run
writing its shots into its own temporary folder, and N times with the `shot` lines left out.
Speed is game time (the "played N s of game time" line) over the wall time of the whole process,
start and exit included, as bench/peer counts it; peak memory is the process's peak resident size
with its shots. Prints medians (min to max) and the machine's load before and after. With
--against, the other build runs the same way, interleaved, and every shot of the two is compared
pixel for pixel: a change that makes drawing faster must not change a pixel.
"""

import argparse
import os
import re
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import zlib

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROOMS = ("kitchen", "bathroom", "bedroom", "garden", "laundry")
ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")


def without_shots(script, folder):
    """A copy of the walkthrough with its shot lines left out."""
    path = os.path.join(folder, os.path.basename(script))
    with open(script) as f:
        lines = [line for line in f if not re.match(r"\s*shot\s", line)]
    with open(path, "w") as f:
        f.writelines(lines)
    return path


def play(build, script, shots):
    """Wall seconds, game seconds and peak resident MiB of one run."""
    cmd = [os.path.join(build, "tidytime"), "--headless", "--play", script, "--seed", "1", "--log", "--shots", shots]
    with tempfile.TemporaryFile() as err:
        start = time.monotonic()
        proc = subprocess.Popen(cmd, env=ENV, stdout=subprocess.DEVNULL, stderr=err)
        _, status, usage = os.wait4(proc.pid, 0)
        wall = time.monotonic() - start
        err.seek(0)
        log = err.read().decode(errors="replace")
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{' '.join(cmd)} failed:\n{log[-2000:]}")
    return wall, float(re.search(r"played ([0-9.]+) s of game time", log).group(1)), usage.ru_maxrss / 1024


def pixels(path):
    """Width, height and RGB rows of a PNG as the game writes them (8-bit RGB or RGBA, not interlaced)."""
    with open(path, "rb") as f:
        data = f.read()
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    w, h, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f"{path}: not an 8-bit RGB or RGBA PNG")
    bpp = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), w * bpp
    rows, prior = [], bytearray(stride)
    for y in range(h):
        kind, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - bpp] if i >= bpp else 0
            up, corner = prior[i], prior[i - bpp] if i >= bpp else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(row[i + c] for i in range(0, stride, bpp) for c in range(3)))
        prior = row
    return w, h, rows


def same_picture(a, b):
    with open(a, "rb") as fa, open(b, "rb") as fb:
        if fa.read() == fb.read():
            return True
    return pixels(a) == pixels(b)


def compare_shots(folder_a, folder_b):
    """The shots that differ or that only one build wrote."""
    names_a, names_b = set(os.listdir(folder_a)), set(os.listdir(folder_b))
    differ = sorted(names_a ^ names_b)
    differ += [n for n in sorted(names_a & names_b) if not same_picture(os.path.join(folder_a, n), os.path.join(folder_b, n))]
    return differ, len(names_a & names_b)


def summary(values):
    return f"{statistics.median(values):.3g} ({min(values):.3g} to {max(values):.3g})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(REPO, "build"))
    parser.add_argument("--against", help="another build folder: measured the same way, its shots compared")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    builds = [os.path.abspath(b) for b in ([args.against] if args.against else []) + [args.build]]
    load_before = os.getloadavg()[0]
    walls = {}  # (build, room, with shots) -> wall seconds
    peaks = {}  # (build, room) -> peak MiB with its shots
    game = {}
    differ, compared = [], 0
    with tempfile.TemporaryDirectory(prefix="tt_walk_") as work:
        for room in ROOMS:
            script = os.path.join(REPO, "tests", "play", room + ".play")
            bare = without_shots(script, work)
            for run in range(max(1, args.runs)):
                for build in builds if run % 2 == 0 else builds[::-1]:
                    shots = os.path.join(work, f"{builds.index(build)}-{room}-{run}")
                    wall, game[room], peak = play(build, script, shots)
                    walls.setdefault((build, room, True), []).append(wall)
                    peaks.setdefault((build, room), []).append(peak)
                    walls.setdefault((build, room, False), []).append(play(build, bare, os.path.join(work, "bare"))[0])
            if args.against:
                last = args.runs - 1
                found, count = compare_shots(*(os.path.join(work, f"{i}-{room}-{last}") for i in range(2)))
                differ += [f"{room}: {name}" for name in found]
                compared += count
    print(f"{args.runs} runs each, medians (min to max), on {os.cpu_count()} cores; "
          f"load average {load_before:.1f} before, {os.getloadavg()[0]:.1f} after")
    print("| walkthrough | game time, s | build | with its shots, s | x real time | without shots, s | x real time "
          "| peak MiB with its shots |")
    print("|---|---|---|---|---|---|---|---|")
    for room in ROOMS:
        for build in builds:
            shot, bare = walls[(build, room, True)], walls[(build, room, False)]
            print(f"| {room} | {game[room]:.1f} | {os.path.basename(build)} | {summary(shot)} | "
                  f"{game[room] / statistics.median(shot):.0f} | {summary(bare)} | {game[room] / statistics.median(bare):.0f} "
                  f"| {summary(peaks[(build, room)])} |")
    if args.against:
        print(f"{compared} shots compared: " + ("all the same pixels" if not differ else "these differ: " + ", ".join(differ)))
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
