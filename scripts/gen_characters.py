#!/usr/bin/env python3
"""Writes the car-model figures under assets/Prefab/Character/:

- assistant_01.json .. assistant_09.json: one small standing figure per car model, built from
  the engine's meshes (boxes and cylinders): legs, body, arms, head, a hat and a badge in the
  model's own colours, and the flat ground shadow "touying". Each carries an Animator with the
  integer parameter "state": the looping "Idle" (a slow breath), the three idle animations
  "Animation01" (a wave), "Animation02" (a hop) and "Animation03" (a turn on the spot), and the
  two tap animations "HuDong" (a nod and a jump) and "HuDong2" (both arms up). "state" 1..5 starts
  the animation from the idle loop; each plays once and goes back to "Idle". The clip lengths are
  the timings of the "car_model" table (scripts/gen_data.py: 2.5, 3.0, 2.0, 1.5 and 1.8 s).

and the garage's figure stage, one world template each, made scene roots by the game world:

- Prefab/Other/UICarModelCamera.json: the camera that draws the figure in use (layer "UICar")
  into the main page's model picture (texture 12); placed by the manager before its figure.
- Prefab/Other/UICarCamera.json: the figure's own key light (a short point light), switched with
  that camera.
- Prefab/Other/UICarModelPanelCamera.json: the camera of the model page's preview (texture 13).
- Prefab/Other/UICarModelLight.json: the preview's light (a short point light), on for an unlocked
  model while the page shows.

The figure stands about 1.8 units tall with its feet at the origin, facing +z.
Output is deterministic (no clock, fixed JSON layout).

Usage: scripts/gen_characters.py [assets folder]   (default: assets/ next to scripts/)
"""

import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets")

# (suit, hat, badge/trim, skin) per model, in table order.
LOOKS = [
    ((0.20, 0.35, 0.75), (0.95, 0.55, 0.10), (1.00, 0.85, 0.20), (0.96, 0.78, 0.62)),  # mechanic
    ((0.85, 0.15, 0.15), (0.95, 0.95, 0.95), (0.15, 0.15, 0.15), (0.90, 0.70, 0.55)),  # racer
    ((0.15, 0.55, 0.35), (0.10, 0.30, 0.20), (0.95, 0.95, 0.60), (0.80, 0.60, 0.45)),  # navigator
    ((0.15, 0.20, 0.40), (0.90, 0.75, 0.15), (0.95, 0.95, 0.95), (0.96, 0.80, 0.66)),  # captain
    ((0.95, 0.50, 0.10), (0.20, 0.20, 0.25), (0.30, 0.80, 0.95), (0.70, 0.50, 0.38)),  # runner
    ((0.45, 0.45, 0.50), (0.95, 0.85, 0.10), (0.15, 0.60, 0.90), (0.92, 0.74, 0.60)),  # engineer
    ((0.55, 0.25, 0.60), (0.25, 0.10, 0.30), (0.95, 0.75, 0.30), (0.96, 0.82, 0.70)),  # collector
    ((0.95, 0.40, 0.65), (1.00, 0.90, 0.30), (1.00, 1.00, 1.00), (0.98, 0.84, 0.72)),  # star
    ((0.95, 0.80, 0.15), (0.85, 0.15, 0.15), (0.20, 0.20, 0.20), (0.85, 0.65, 0.50)),  # champion
]
TIMES = {"Animation01": 2.5, "Animation02": 3.0, "Animation03": 2.0, "HuDong": 1.5, "HuDong2": 1.8}


def part(name, shape, color, position, scale, rotation=None, children=None):
    n = {"name": name, "position": list(position)}
    if rotation is not None:
        n["rotation"] = list(rotation)
    n["scale"] = list(scale)
    n["components"] = [{"type": "MeshRenderer", "mesh": shape, "material": {"color": list(color) + [1], "lit": True}}]
    if children:
        n["children"] = children
    return n


def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": [[round(t, 3), round(v, 3)] for t, v in keys]}


def clips():
    a1, a2, a3, h1, h2 = (TIMES[k] for k in ("Animation01", "Animation02", "Animation03", "HuDong", "HuDong2"))
    return [
        {"name": "Idle", "length": 2, "loop": True, "curves": [
            curve("Body", "scale.y", [(0, 1), (1, 1.02), (2, 1)]),
            curve("Body/Head", "position.y", [(0, 0.62), (1, 0.635), (2, 0.62)])]},
        {"name": "Animation01", "length": a1, "loop": False, "curves": [
            curve("Body/ArmR", "rotation.z", [(0, 0), (0.4, 150), (0.8, 120), (1.2, 160), (1.6, 120),
                                              (2.0, 150), (a1, 0)])]},
        {"name": "Animation02", "length": a2, "loop": False, "curves": [
            curve("", "position.y", [(0, 0), (0.5, 0.35), (1.0, 0), (1.5, 0.35), (2.0, 0), (a2, 0)]),
            curve("Body/ArmL", "rotation.z", [(0, 0), (0.5, -60), (1.0, 0), (1.5, -60), (2.0, 0), (a2, 0)]),
            curve("Body/ArmR", "rotation.z", [(0, 0), (0.5, 60), (1.0, 0), (1.5, 60), (2.0, 0), (a2, 0)])]},
        {"name": "Animation03", "length": a3, "loop": False, "curves": [
            curve("", "rotation.y", [(0, 0), (a3 * 0.8, 360), (a3, 360)])]},
        {"name": "HuDong", "length": h1, "loop": False, "curves": [
            curve("Body/Head", "rotation.x", [(0, 0), (0.3, 25), (0.6, 0), (0.9, 25), (h1, 0)]),
            curve("", "position.y", [(0, 0), (0.9, 0), (1.2, 0.3), (h1, 0)])]},
        {"name": "HuDong2", "length": h2, "loop": False, "curves": [
            curve("Body/ArmL", "rotation.z", [(0, 0), (0.4, -170), (1.4, -170), (h2, 0)]),
            curve("Body/ArmR", "rotation.z", [(0, 0), (0.4, 170), (1.4, 170), (h2, 0)]),
            curve("", "scale.y", [(0, 1), (0.4, 1.08), (1.4, 1.08), (h2, 1)])]},
    ]


def animator():
    states = [{"name": "Idle", "clip": "Idle", "speed": 1, "next": ""}]
    transitions = []
    for value, name in enumerate(["Animation01", "Animation02", "Animation03", "HuDong", "HuDong2"], 1):
        states.append({"name": name, "clip": name, "speed": 1, "next": "Idle"})
        transitions.append({"from": "Idle", "to": name, "parameter": "state", "equals": value})
    return {"type": "Animator", "defaultState": "Idle", "speed": 1, "parameters": {"state": 0},
            "clips": clips(), "states": states, "transitions": transitions}


def pivot(name, position, children):
    """A joint without a mesh: the animations turn it, its parts hang from it unscaled."""
    return {"name": name, "position": list(position), "components": [], "children": children}


def arm(side, x, suit, skin):
    # The shoulder joint at the top of the arm: a turn about z swings the whole arm out.
    return pivot("Arm" + side, (x, 0.52, 0), [
        part("Sleeve", "Box", suit, (0, -0.22, 0), (0.14, 0.48, 0.16)),
        part("Hand", "Box", skin, (0, -0.5, 0), (0.13, 0.1, 0.14)),
    ])


def figure(index):
    suit, hat, trim, skin = LOOKS[index - 1]
    dark = tuple(c * 0.6 for c in suit)
    head = pivot("Head", (0, 0.62, 0), [
        part("Face", "Box", skin, (0, 0.2, 0), (0.4, 0.38, 0.36)),
        part("Hat", "Cylinder", hat, (0, 0.43, 0), (0.44, 0.07, 0.44)),
        part("Brim", "Box", hat, (0, 0.38, 0.15), (0.42, 0.03, 0.22)),
        part("EyeL", "Box", (0.1, 0.1, 0.12), (-0.09, 0.22, 0.185), (0.06, 0.07, 0.02)),
        part("EyeR", "Box", (0.1, 0.1, 0.12), (0.09, 0.22, 0.185), (0.06, 0.07, 0.02)),
    ])
    body = pivot("Body", (0, 0.68, 0), [
        part("Torso", "Box", suit, (0, 0.3, 0), (0.46, 0.58, 0.28)),
        part("Badge", "Box", trim, (0.1, 0.42, 0.145), (0.12, 0.1, 0.02)),
        part("Belt", "Box", dark, (0, 0.05, 0), (0.48, 0.07, 0.3)),
        head,
        arm("L", -0.31, suit, skin),
        arm("R", 0.31, suit, skin),
    ])
    legs = [part("Leg" + side, "Box", dark, (x, 0.34, 0), (0.17, 0.68, 0.2)) for side, x in (("L", -0.12), ("R", 0.12))]
    shadow = {"name": "touying", "position": [0, 0.01, 0], "scale": [0.9, 0.005, 0.7],
              "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "castShadows": False,
                              "material": {"color": [0, 0, 0, 0.25], "lit": False}}]}
    return {"name": "assistant_%02d" % index, "components": [animator()], "children": legs + [body, shadow]}


UI_CAR_LAYER = 11


def camera(name, texture, size):
    return {"name": name, "layer": UI_CAR_LAYER, "components": [{
        "type": "Camera", "orthographic": True, "orthographicSize": 1.05, "nearClipPlane": 1, "farClipPlane": 14,
        "clearFlags": 2, "backgroundColor": [0, 0, 0, 0], "depth": 2, "cullingMask": 1 << UI_CAR_LAYER,
        "targetTexture": texture, "targetWidth": size[0], "targetHeight": size[1]}]}


def light(name, color, intensity):
    """A point light of short range, off until the manager or the page turns it on (placed by the
    manager before its figure): it lights the figure and nothing of the race world."""
    return {"name": name, "active": False, "components": [{
        "type": "Light", "lightType": 2, "color": list(color) + [1], "intensity": intensity, "range": 6}]}


written = 0


def write(rel, obj):
    global written
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        json.dump(obj, f, indent=1, ensure_ascii=False)
        f.write("\n")
    written += 1


for i in range(1, len(LOOKS) + 1):
    write("Prefab/Character/assistant_%02d.json" % i, figure(i))
write("Prefab/Other/UICarModelCamera.json", camera("UICarModelCamera", 12, (152, 152)))
write("Prefab/Other/UICarCamera.json", light("UICarCamera", (1, 0.96, 0.9), 0.5))
write("Prefab/Other/UICarModelPanelCamera.json", camera("UICarModelPanelCamera", 13, (320, 400)))
write("Prefab/Other/UICarModelLight.json", light("UICarModelLight", (1, 1, 1), 0.6))
print("wrote %d files under %s" % (written, OUT))
