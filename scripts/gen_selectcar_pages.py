#!/usr/bin/env python3
"""Writes the car choice page template, assets/UIPrefab/UISelectCar.json.

The page has no background of its own: a "panel" holds the carousel "ScrollView" (a horizontal
scroll view with the snapping pager UICenterOnChild over its viewport's "Content"). The content
holds the filler "none1", the entry template "Item" (inactive; the page clones it once per car:
the car's picture, or its silhouette with the "lock" mark) and the filler "none2"; the fillers let the first and
the last car sit in the middle. The viewport is three entries wide, so that the pager's page
positions centre one entry each. Over the panel: the title "TitleLabel", the hint "desctxt", the
close button "CloseBtn", the car's name "num", level "level" and handling "control", the in-use
tip "txt", the locked tip "txt1" and the select button "Button1" with its text "txt".

Every object sits on the UI layer; rectangles are centred unless anchored otherwise. The
reference screen is 720 x 1280. Output is deterministic (no clock, fixed JSON layout).

Usage: scripts/gen_selectcar_pages.py [assets folder]   (default: assets/ next to scripts/)
"""

import os
import sys

import page_template as pt
from page_template import CENTER, GOLD, GREY, WHITE, node, rect
from page_template import ORANGE_SPRITE as ORANGE
from page_template import PANEL_SPRITE as PANEL

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets")
LEFT = (0, 0.5)
MIDDLE_CENTER = 4

GREEN = (0.45, 0.95, 0.5, 1)
RED = (1, 0.45, 0.4, 1)
CLEAR = (1, 1, 1, 0)
DIMMED = (0.45, 0.45, 0.5, 1)  # a button that cannot be used

CLOSE = "UIAtlas/Shop/close"
LOCK = "UIAtlas/SelectCar/lock"
SILHOUETTE = "UIAtlas/Shadow/shadow_1"

ENTRY = 210  # one entry's width: a third of the viewport
VIEW = (3 * ENTRY, 250)
CONTENT = "panel/ScrollView/Viewport/Content"


def write_json(rel, obj):
    pt.write_json(OUT, rel, obj)


def image(sprite=None, color=WHITE, raycast=False):
    return pt.image(color, sprite, raycast)


def label(name, size, position, font, color=WHITE, bold=False):
    return node(name, [rect(size, position), pt.text(font, color, bold, "", MIDDLE_CENTER)])


def button(name, size, position, sprite, children=None, disabled=WHITE):
    return node(name, [rect(size, position), image(sprite, raycast=True),
                       {"type": "Button", "disabledColor": list(disabled)}], children)


def filler(name):
    return node(name, [rect((ENTRY, VIEW[1]), (0, 0), LEFT)])


carousel = node("ScrollView", [
    rect(VIEW, (0, 150)),
    {"type": "ScrollRect", "content": CONTENT, "viewport": "panel/ScrollView/Viewport",
     "horizontal": True, "vertical": False, "movementType": 1, "inertia": False},
    {"type": "UICenterOnChild", "UIGrid": CONTENT, "scrollSpeed": 8},
], [
    node("Viewport", [rect(stretch=True), {"type": "RectMask2D"}, image(color=CLEAR, raycast=True)], [
        node("Content", [rect((3 * ENTRY, 0), (0, 0), (0, 0), anchor_max=(0, 1), pivot=(0, 0.5))], [
            filler("none1"),
            node("Item", [rect((180, 124), (0, 0), LEFT), image(SILHOUETTE)], [
                node("lock", [rect((48, 48), (66, -44)), image(LOCK)]),
            ], active=False),
            filler("none2"),
        ]),
    ]),
])

write_json("UIPrefab/UISelectCar.json", node("UISelectCar", [rect(stretch=True)], [
    node("panel", [rect((680, 880), (0, 20)), image(PANEL)], [carousel]),
    label("TitleLabel", (520, 70), (0, 400), 44, GOLD, bold=True),
    button("CloseBtn", (76, 76), (296, 420), CLOSE),
    label("desctxt", (600, 44), (0, 330), 26, GREY),
    label("num", (560, 60), (0, -30), 40, WHITE, bold=True),
    label("level", (300, 44), (0, -90), 30, GOLD, bold=True),
    label("control", (560, 44), (0, -145), 28, WHITE),
    label("txt", (560, 44), (0, -205), 26, GREEN, bold=True),
    label("txt1", (560, 44), (0, -205), 26, RED, bold=True),
    button("Button1", (300, 96), (0, -300), ORANGE, [label("txt", (270, 76), (0, 0), 34, WHITE, bold=True)],
           disabled=DIMMED),
]))
