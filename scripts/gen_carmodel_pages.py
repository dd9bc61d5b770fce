#!/usr/bin/env python3
"""Writes the car-model page template under assets/UIPrefab/:

- UICarModel.json: on the panel "Content" the title "titleText" and its line "titleDesc", the
  close button "btnClose", the preview picture "RawModelImage" (the preview camera's texture 13,
  tapped to play the figure) with the lock "LockModelImage" over it, the bonus lines under
  "attGroup" (template "attGroup/attDesc"), the unlock text "openDesc", the paged list
  "ScrollView" (a snapping pager over "ScrollView/Viewport/Content", whose template
  "items" is one page of six cells "0".."5" in two rows of three) and the page dots under
  "pageGroup" (template "pageGroup/page"). A cell: the framed button "bg" with the model's
  picture "bg/icon", its name "name", the lock marker "dis" and the video button "btnVideo"
  (cool-down seconds "dis", the video icon "shopIcon" with the count "shopIcon/num").

Every object sits on the UI layer; rectangles are centred unless anchored otherwise.
Output is deterministic (no clock, fixed JSON layout).

Usage: scripts/gen_carmodel_pages.py [assets folder]   (default: assets/ next to scripts/)
"""

import os
import sys

from page_template import BLUE_SPRITE, GOLD, GREY, WHITE
from page_template import close_button, content, dimmer, image, label, node, page, rect, write_json

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets")

CELL_SPRITE = "UIAtlas/CarModel/cell"
LOCK_SPRITE = "UIAtlas/CarModel/lock"
VIDEO_SPRITE = "UIAtlas/CarModel/video"
DOT_SPRITE = "UIAtlas/CarModel/blackpoint"
VIEW = (600, 420)
CELL = (180, 200)
CONTENT = "Content/ScrollView/Viewport/Content"


def cell(index):
    x = (index % 3 - 1) * 196
    y = 100 - (index // 3) * 210
    return node(str(index), [rect(CELL, (x, y))], [
        node("bg", [rect((150, 150), (0, 22)), image(WHITE, CELL_SPRITE, raycast=True, imageType=1),
                    {"type": "Button"}], [
            node("icon", [rect((124, 124), (0, 0)), image(WHITE, preserveAspect=True)]),
        ]),
        label("name", (180, 34), (0, -74), 24, WHITE, bold=True),
        node("dis", [rect((44, 44), (56, 78)), image(WHITE, LOCK_SPRITE)], active=False),
        node("btnVideo", [rect((130, 44), (0, -22)), image(WHITE, BLUE_SPRITE, raycast=True, imageType=1),
                          {"type": "Button", "interactable": False}], [
            label("dis", (120, 40), (0, 0), 26, WHITE, bold=True),
            node("shopIcon", [rect((36, 36), (-36, 0)), image(WHITE, VIDEO_SPRITE)], [
                label("num", (80, 36), (58, 0), 24, WHITE, bold=True),
            ]),
        ], active=False),
    ])


pager = node("ScrollView", [
    rect(VIEW, (0, -195)),
    {"type": "ScrollRect", "content": CONTENT, "viewport": "Content/ScrollView/Viewport",
     "horizontal": True, "vertical": False, "movementType": 1, "inertia": False},
    {"type": "UICenterOnChild", "UIGrid": CONTENT, "scrollSpeed": 8},
], [
    node("Viewport", [rect(stretch=True), {"type": "RectMask2D"}, image((1, 1, 1, 0), raycast=True)], [
        node("Content", [rect((VIEW[0], 0), (0, 0), (0, 0), anchor_max=(0, 1), pivot=(0, 0.5))], [
            node("items", [rect(VIEW, (VIEW[0] / 2, 0), (0, 0.5))], [cell(i) for i in range(6)]),
        ]),
    ]),
])

write_json(OUT, "UIPrefab/UICarModel.json", page("UICarModel", [
    dimmer(),
    content((660, 1020), [
        label("titleText", (560, 64), (0, 455), 44, GOLD, bold=True),
        label("titleDesc", (600, 36), (0, 408), 24, GREY),
        close_button("btnClose", (300, 480)),
        node("RawModelImage", [rect((272, 340), (-155, 180)),
                               {"type": "RawImage", "color": list(WHITE), "raycastTarget": True,
                                "cameraTextureId": 13}]),
        node("LockModelImage", [rect((96, 96), (-155, 180)), image(WHITE, LOCK_SPRITE)], active=False),
        node("attGroup", [rect((300, 200), (150, 260))], [
            label("attDesc", (300, 40), (0, 70), 26, GOLD, bold=True, alignment=3),
        ]),
        label("openDesc", (300, 110), (150, 100), 24, WHITE, alignment=3),
        pager,
        node("pageGroup", [rect((300, 30), (0, -428))], [
            node("page", [rect((22, 22), (0, 0)), image(WHITE, DOT_SPRITE)]),
        ]),
    ], position=(0, -20), sliced=True),
]))
