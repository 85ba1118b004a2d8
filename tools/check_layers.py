#!/usr/bin/env python3
"""Checks the include graph of app/, game/ and runtime/ between folders.

Every quoted include ("runtime/core/Log.h") is an edge from the including file's folder to the
included file's folder. The check fails when
  - the folder graph has a cycle (two folders that include each other, directly or round a loop),
    looking at folders one by one and at folders taken whole with their subfolders (so
    runtime/services and runtime/platform may not meet through runtime/platform/sdl either),
  - runtime/ includes game/ or app/, or game/ includes app/ (layers point down only),
  - a quoted include names a file that does not exist,
  - a file outside the backends includes an SDL, browser or OS header.
Run it from anywhere: tools/check_layers.py [--graph]
"""
import argparse
import re
import sys
from collections import defaultdict
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LAYERS = ("app", "game", "runtime")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s+<([^>]+)>', re.MULTILINE)
SOURCE_SUFFIXES = {".h", ".cpp", ".inl"}
# Only these folders may touch SDL, the browser or the OS.
BACKENDS = ("runtime/platform/sdl", "runtime/platform/sdldraw", "runtime/platform/headless",
            "runtime/platform/web", "runtime/filesystem/posix", "runtime/filesystem/web")
MACHINE_HEADER = re.compile(r"^(SDL|SDL2/|emscripten|unistd\.h|fcntl\.h|dirent\.h|sys/|windows\.h)")
# A layer may include the layers listed after it, never the ones before.
ORDER = {"app": 0, "game": 1, "runtime": 2}


def source_files(root):
    for layer in LAYERS:
        for path in sorted((root / layer).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                yield path


def resolve(root, including, name):
    """The included file as a path relative to root, or None when it does not exist."""
    for base in (root, including.parent):
        candidate = (base / name).resolve()
        if candidate.is_file():
            try:
                return candidate.relative_to(root)
            except ValueError:
                return None
    return None


def folder_edges(root):
    """Maps (from_folder, to_folder) to one example include, and lists broken includes."""
    edges = {}
    broken = []
    for path in source_files(root):
        rel = path.relative_to(root)
        text = path.read_text(encoding="utf-8")
        if rel.parent.as_posix() not in BACKENDS:
            for name in SYSTEM_INCLUDE.findall(text):
                if MACHINE_HEADER.match(name):
                    broken.append(f"{rel}: includes <{name}>; only the backends ({', '.join(BACKENDS)}) may")
        for name in INCLUDE.findall(text):
            target = resolve(root, path, name)
            if target is None:
                broken.append(f"{rel}: includes \"{name}\", which does not exist")
                continue
            src, dst = rel.parent.as_posix(), target.parent.as_posix()
            if src != dst:
                edges.setdefault((src, dst), f"{rel} includes {target.as_posix()}")
    return edges, broken


def strongly_connected(nodes, graph):
    """Tarjan's algorithm; returns the components with more than one folder."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph[node]):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            component = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                component.append(top)
                if top == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return found


def layer_of(folder):
    return folder.split("/", 1)[0]


def cut(folder, depth):
    return "/".join(folder.split("/")[:depth])


def cycles(edges):
    """Cycles at every depth: folders as they are, then cut to their first n parts."""
    deepest = max((len(folder.split("/")) for edge in edges for folder in edge), default=0)
    seen, found = set(), []
    for depth in range(deepest, 0, -1):
        graph, nodes, examples = defaultdict(set), set(), defaultdict(list)
        for (src, dst), example in sorted(edges.items()):
            a, b = cut(src, depth), cut(dst, depth)
            if a == b:
                continue
            graph[a].add(b)
            nodes.update((a, b))
            examples[(a, b)].append(example)
        for component in strongly_connected(nodes, graph):
            if tuple(component) in seen:
                continue
            seen.add(tuple(component))
            members = set(component)
            found.append("include cycle between " + ", ".join(component) + ":")
            for (a, b), lines in sorted(examples.items()):
                if a in members and b in members:
                    found.extend(f"  {line}" for line in lines)
    return found


def problems(root):
    edges, broken = folder_edges(root)
    found = list(broken)
    for src, dst in sorted(edges):
        if ORDER.get(layer_of(src), 99) > ORDER.get(layer_of(dst), 99):
            found.append(f"{src} reaches up to {dst}: {edges[(src, dst)]}")
    found.extend(cycles(edges))
    return found, edges


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, default=ROOT, help="source tree (default: this one)")
    parser.add_argument("--graph", action="store_true", help="print the folder graph")
    args = parser.parse_args()
    root = args.root.resolve()
    found, edges = problems(root)
    if args.graph:
        for src, dst in sorted(edges):
            print(f"{src} -> {dst}")
    for line in found:
        print(line)
    if found:
        return 1
    folders = {folder for edge in edges for folder in edge}
    print(f"no include cycle between {len(folders)} folders ({len(edges)} folder edges)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
