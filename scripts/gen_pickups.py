#!/usr/bin/env python3
"""Writes the pickup templates under assets/Prefab/Other/EventItemPrefab/, one per
name of the "sceneobj" table (assets/Data/sceneobj.txt).

Each template is an object tree of the engine. Its collectible items (and the
trigger surfaces of a pad, and the single part of a scenery object by which it is
hidden once passed) are the children tagged "Player". Coins and cards stand
upright and spin about their own vertical axis: an item is turned by 90 degrees
in pitch, so that its local Z axis (the one the race spins it about) points up,
and its visible body hangs under it.

The race places a template at its anchor plus the row's offset, turned by the
row's angles: a row for Forward grids keeps angle 0 and lays its items along
local -Z; a row for Right grids turns by 90 degrees in yaw, which lays the same
items along world -X, the way a Right grid runs.

Output is deterministic. Usage: scripts/gen_pickups.py
"""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "assets", "Data", "sceneobj.txt")
OUT = os.path.join(ROOT, "assets", "Prefab", "Other", "EventItemPrefab")
TAG = "Player"
UPRIGHT = [90, 0, 0]

GOLD = [1, 0.8, 0.15, 1]
DIAMOND = [0.35, 0.85, 1, 1]
CARD = [0.75, 0.4, 1, 1]
PAD_FAST = [0.2, 1, 0.45, 1]
PAD_SLOW = [1, 0.3, 0.2, 1]


def num(v):
    r = round(float(v), 6)
    return int(r) if r == int(r) else r


def vec(*v):
    return [num(x) for x in v]


def mesh(shape, color, lit=True):
    return {"type": "MeshRenderer", "mesh": shape, "material": {"color": color, "lit": lit}}


def node(name, components=(), children=None, position=None, rotation=None, scale=None, tag=None):
    n = {"name": name}
    if tag:
        n["tag"] = tag
    if position is not None:
        n["position"] = vec(*position)
    if rotation is not None:
        n["rotation"] = vec(*rotation)
    if scale is not None:
        n["scale"] = vec(*scale)
    n["components"] = list(components)
    if children is not None:
        n["children"] = children
    return n


def coin(name, pos):
    return node(name, tag=TAG, position=pos, rotation=UPRIGHT, children=[
        node("Body", [mesh("Cylinder", GOLD)], scale=(0.9, 0.12, 0.9)),
    ])


def coin_line(count, step):
    return [coin("Coin%d" % i, (0, 0, -i * step)) for i in range(count)]


def coin_block(cols, rows, step):
    return [coin("Coin%d_%d" % (r, c), ((c - (cols - 1) / 2) * step, 0, -r * step))
            for r in range(rows) for c in range(cols)]


def gem(name, color, size):
    return [node(name, tag=TAG, rotation=UPRIGHT, children=[
        node("Body", [mesh("Box", color)], rotation=(45, 0, 45), scale=(size, size, size)),
    ])]


def card():
    return [node("Card", tag=TAG, rotation=UPRIGHT, children=[
        node("Body", [mesh("Box", CARD)], scale=(0.8, 0.06, 1.1)),
    ])]


def pad(color):
    # A flat plate with arrows: the plate is the trigger surface the car touches.
    return [node("Plate", [mesh("Box", color, lit=False)], tag=TAG, scale=(3, 0.05, 3)),
            node("Arrow", [mesh("Box", [1, 1, 1, 1], lit=False)], position=(0, 0.04, 0), scale=(0.5, 0.02, 2))]


def tree():
    return [node("Tree", tag=TAG, children=[
        node("Trunk", [mesh("Cylinder", [0.45, 0.3, 0.15, 1])], position=(0, 1, 0), scale=(0.4, 2, 0.4)),
        node("Crown", [mesh("Box", [0.2, 0.6, 0.25, 1])], position=(0, 2.8, 0), scale=(2, 2, 2)),
    ])]


def rock():
    return [node("Rock", tag=TAG, children=[
        node("Stone", [mesh("Box", [0.5, 0.5, 0.52, 1])], position=(0, 0.6, 0), rotation=(10, 30, 5),
             scale=(1.8, 1.2, 1.5)),
    ])]


def lamp():
    return [node("Lamp", tag=TAG, children=[
        node("Pole", [mesh("Cylinder", [0.3, 0.3, 0.32, 1])], position=(0, 1.5, 0), scale=(0.15, 3, 0.15)),
        node("Bulb", [mesh("Box", [1, 0.95, 0.7, 1], lit=False)], position=(0, 3.1, 0), scale=(0.5, 0.3, 0.5)),
    ])]


def items_for(name):
    base = name[:-1] if name[-1] in "FR" else name
    return {
        "CoinLine": lambda: coin_line(5, 3),
        "CoinGroupS": lambda: coin_block(2, 2, 2),
        "CoinGroupM": lambda: coin_block(3, 3, 2),
        "CoinGroupL": lambda: coin_block(4, 4, 2),
        "Diamond": lambda: gem("Diamond", DIAMOND, 0.8),
        "Card": card,
        "SpeedPad": lambda: pad(PAD_FAST),
        "SlowPad": lambda: pad(PAD_SLOW),
        "Style1Tree": tree,
        "Style2Rock": rock,
        "Style3Lamp": lamp,
    }[base]()


def main():
    with open(TABLE, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    names = sorted({r[1] for r in rows[1:]})
    os.makedirs(OUT, exist_ok=True)
    for name in names:
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(node(name, children=items_for(name)), f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
