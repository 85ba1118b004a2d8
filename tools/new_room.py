#!/usr/bin/env python3
"""Starts a new room from the template room (tests/fixtures/room): copies its code, scene, art and
sounds into game/rooms/<room>/, renamed for the new room, and writes its room.json.

    tools/new_room.py garage                # game/rooms/garage: GarageScene, GarageDrag
    tools/new_room.py garage --into /tmp/x  # somewhere else (the test does this)

Then follow docs/adding-a-room.md from "Register it".
"""
import argparse
import json
import re
import shutil
import sys
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
TEMPLATE = REPO / "tests" / "fixtures" / "room"
TEMPLATE_ART = REPO / "tests" / "fixtures" / "art"
# Pictures the template borrows from the fixtures' own art, copied under the new room's ids.
BORROWED_ART = {"smoke_bg": "backdrop", "smoke_ball": "ball"}


def names(room):
    title = room[0].upper() + room[1:]
    return {"room": room, "scene": title + "Scene", "drag": title + "Drag"}


def renamed_code(text, n):
    text = text.replace("tests/fixtures/room/FixtureRoom.h", f"game/rooms/{n['room']}/{n['scene']}.h")
    text = text.replace("FixtureRoom", n["scene"]).replace("FixtureDrag", n["drag"])
    text = text.replace("namespace fixtures", "namespace game").replace("fixtures::", "game::")
    text = text.replace("The template room: the smallest room that uses every shared piece, kept building and played by\n"
                        "// its walkthrough. docs/adding-a-room.md starts a new room from a copy of this folder.",
                        f"The {n['room']}, started from the template room.")
    # A game room's intro comes from its room.json, found by the scene's name.
    return re.sub(r'RoomController\(\{\.grandmotherLine.*?\}\)', f'RoomController("{n["scene"]}")', text, flags=re.S)


def intro_of(code):
    lines = dict(re.findall(r'\.(grandmotherLine|girlLine) = "([^"]*)"', code))
    return {"grandmother": lines["grandmotherLine"], "girl": lines["girlLine"],
            "grandmotherInterval": 0.05, "girlInterval": 0.05, "slideOutX": 15}


def renamed_scene(text, n):
    text = text.replace("FixtureRoom", n["scene"]).replace("FixtureDrag", n["drag"])
    for old, new in BORROWED_ART.items():
        text = text.replace(f'"fixtures/{old}"', f'"{n["room"]}/{new}"')
    return re.sub(r'"(image|clip)": "room/', lambda m: f'"{m.group(1)}": "{n["room"]}/', text)


def room_sounds(text):
    # The builder speaks a game room's intro lines from its room.json.
    kept = [line for line in text.splitlines(keepends=True) if not re.match(r"(gm|lh)_intro |# Its intro lines", line)]
    return "".join(kept).rstrip("\n") + "\n"


def make_room(room, into):
    n = names(room)
    target = into / room
    if target.exists():
        raise SystemExit(f"new_room: {target} already exists")
    (target / "art").mkdir(parents=True)
    for svg in (TEMPLATE / "art").glob("*.svg"):
        shutil.copy(svg, target / "art" / svg.name)
    for old, new in BORROWED_ART.items():
        shutil.copy(TEMPLATE_ART / f"{old}.svg", target / "art" / f"{new}.svg")
    code = (TEMPLATE / "FixtureRoom.cpp").read_text()
    (target / f"{n['scene']}.h").write_text(renamed_code((TEMPLATE / "FixtureRoom.h").read_text(), n))
    (target / f"{n['scene']}.cpp").write_text(renamed_code(code, n))
    (target / f"{n['scene']}.json").write_text(renamed_scene((TEMPLATE / "FixtureRoom.json").read_text(), n))
    (target / "sounds.txt").write_text(room_sounds((TEMPLATE / "sounds.txt").read_text()))
    description = {"sceneName": n["scene"], "selectionNumber": 0, "intro": intro_of(code)}
    (target / "room.json").write_text(json.dumps(description, indent=2) + "\n")
    return target, n


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("room", help="the room's folder name, lower case letters (garage)")
    parser.add_argument("--into", type=Path, default=REPO / "game" / "rooms", help="where the room folder goes")
    args = parser.parse_args()
    if not re.fullmatch(r"[a-z][a-z0-9]*", args.room):
        parser.error("the room's name is lower-case letters and digits, starting with a letter")
    target, n = make_room(args.room, args.into)
    print(f"new_room: {target} holds {n['scene']} and {n['drag']}.")
    print(f"Next: register {n['scene']}::registerType in game/GameTypes.cpp, set selectionNumber in room.json, "
          f"and write tests/play/{args.room}.play (docs/adding-a-room.md).")
    return 0


if __name__ == "__main__":
    sys.exit(main())
