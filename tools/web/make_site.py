#!/usr/bin/env python3
"""Lays out the browser build as a folder a static server can serve as it is.

The page, the browser layer (one script), the wasm module with its data package, the pictures and
sounds the asset pipeline made (decoded by the browser, so not in the data package), the font, the
icons and screenshot of the manifest, and a service worker that keeps the files a device fetches
for offline play.
"""
import argparse
import hashlib
import json
import shutil
import subprocess
import sys
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]
PAGE = SOURCE / "app" / "web"
BROWSER_LAYER = SOURCE / "runtime" / "platform" / "web" / "browser"
# The browser layer's parts in load order; the page's own start-up comes last.
SCRIPTS = [BROWSER_LAYER / n for n in ("storage.js", "drawer.js", "audio.js", "input.js")] + [PAGE / "boot.js"]
PAGE_FILES = ["index.html", "manifest.webmanifest", "turn-phone.svg"]
MODULE_FILES = ["tidytime.js", "tidytime.wasm", "tidytime.data"]
ICON_SIZES = [192, 512]
# The icon for masks that round it: its art shrunk into the middle, where the round mask keeps it whole
# (the sparkle at the corner too); the background still fills the square.
MASKABLE_ICON = "icon-maskable-512.png"
MASKABLE_ART_SCALE = 0.7
SCREENSHOT = SOURCE / "docs" / "screenshot.png"
FONT = Path("/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf")
FONT_LICENSE = Path("/usr/share/doc/fonts-comic-neue/copyright")
# Kinds of asset files the browser fetches itself; the rest travels in the data package.
BROWSER_ASSETS = (".png", ".ogg")
# What the service worker keeps when it installs: the page fetched before the worker was there.
# The rest is kept as it is fetched through the worker.
WORKER_PAGE = ["./", "tidyweb.js", "manifest.webmanifest", "turn-phone.svg"] + [f"icon-{s}.png" for s in ICON_SIZES]
WORKER_PAGE.append(MASKABLE_ICON)


def fail(message):
    sys.exit(f"make_site: {message}")


def copy(source, target):
    if not source.is_file():
        fail(f"{source} is missing")
    target.parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(source, target)


def svg_to_png(svg, size, target):
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(target)], input=svg.encode(), check=True)


# icon.svg is its background <rect> on the first line inside <svg>, then the art.
def maskable_icon():
    svg = (PAGE / "icon.svg").read_text()
    opening, background, art = svg.split("\n", 2)
    if not background.strip().startswith("<rect"):
        fail("icon.svg: the line after <svg> must be the background <rect>")
    art = art.rsplit("</svg>", 1)[0]
    middle = f"translate(256 256) scale({MASKABLE_ART_SCALE}) translate(-256 -256)"
    return f'{opening}\n{background}\n<g transform="{middle}">\n{art}</g>\n</svg>\n'


def lay_out(module_dir, assets, out):
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    for name in PAGE_FILES:
        copy(PAGE / name, out / name)
    for name in MODULE_FILES:
        copy(module_dir / name, out / name)
    (out / "tidyweb.js").write_text("".join(p.read_text() for p in SCRIPTS))
    for size in ICON_SIZES:
        svg_to_png((PAGE / "icon.svg").read_text(), size, out / f"icon-{size}.png")
    svg_to_png(maskable_icon(), 512, out / MASKABLE_ICON)
    copy(SCREENSHOT, out / "screenshot-wide.png")
    copy(FONT, out / "fonts" / FONT.name)
    copy(FONT_LICENSE, out / "fonts" / "LICENSE-ComicNeue.txt")
    for kind in ("art", "sounds"):
        for f in sorted((assets / kind).rglob("*")):
            if f.is_file() and f.name.endswith(BROWSER_ASSETS):
                copy(f, out / "assets" / f.relative_to(assets))


def write_service_worker(out):
    files = sorted(p.relative_to(out).as_posix() for p in out.rglob("*") if p.is_file())
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (out / name).read_bytes())
    worker = (PAGE / "sw.js").read_text()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16])
    worker = worker.replace("@PAGE@", json.dumps(WORKER_PAGE))
    (out / "sw.js").write_text(worker)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--module", required=True, type=Path, help="folder holding tidytime.js/.wasm/.data")
    parser.add_argument("--assets", required=True, type=Path, help="the asset tree of the build")
    parser.add_argument("--out", required=True, type=Path)
    args = parser.parse_args()
    lay_out(args.module, args.assets, args.out)
    write_service_worker(args.out)


if __name__ == "__main__":
    main()
