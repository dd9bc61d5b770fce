#!/usr/bin/env python3
"""Writes the rank page template assets/UIPrefab/UIRank.json:

the "bg" fade and the "Content" panel with the title "TitleLabel", the close button "CloseBtn",
the two tabs "Toggles/Toggle" (endless) and "Toggles/Toggle1" (stages), each a button
"Background" with its "Checkmark" and a "Label", the endless list "panel1"
(UIRankEndLessListView) and the stage list "panel2" (UIRankMapLevelListView), the player's own
line "my" ("rank", "name", "num") and the countdown "refreshTime". Each list holds its network
text "netTxt" and a recycled list "ScrollView" whose row "Item" is an entry: its background is
the row's own picture, with "rankIcon" (places 1 to 3), "Icon" (hidden), "rankTxt", "nameTxt"
and "numTxt".

The pictures (UIAtlas/Rank/..., UIAtlas/Common/tyt) are drawn by gen_ui_art.py from art/ui/.
Every object sits on the UI layer; rectangles are centred unless anchored otherwise. The
reference screen is 720 x 1280. Output is deterministic (no clock, fixed JSON layout).

Usage: scripts/gen_rank_pages.py [assets folder]   (default: assets/ next to scripts/)
"""

import os
import sys

import page_template as pt
from page_template import GOLD, GREY, TOP, WHITE, node, rect
from page_template import BLUE_SPRITE as BLUE
from page_template import ORANGE_SPRITE as ORANGE
from page_template import PANEL_SPRITE as PANEL

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets")
MIDDLE_LEFT = 3
MIDDLE_CENTER = 4
MIDDLE_RIGHT = 5

CLOSE = "UIAtlas/Shop/close"
ROW_BG = "UIAtlas/Rank/rankbg"
ROW_SIZE = (600, 96)
LIST_SIZE = (620, 700)
MY_BG = (0.16, 0.22, 0.38, 1)


image = pt.sprite_image
label = pt.text_node
button = pt.sprite_button


def picture(name, size, position, sprite, active=True, **fields):
    return pt.sprite_node(name, size, position, sprite, None, active, **fields)


def entry():
    return node("Item", [rect(ROW_SIZE, (0, -48), TOP), image(ROW_BG, imageType=1)], [
        picture("rankIcon", (64, 64), (-250, 0), "UIAtlas/Rank/rank1", preserveAspect=True),
        picture("Icon", (56, 56), (-170, 0), None, active=False),
        label("rankTxt", (80, 50), (-250, 0), 30, WHITE, bold=True),
        label("nameTxt", (260, 50), (-60, 0), 28, WHITE, align=MIDDLE_LEFT, bestFit=True, minFontSize=18),
        label("numTxt", (180, 50), (190, 0), 28, GOLD, bold=True, align=MIDDLE_RIGHT, bestFit=True,
              minFontSize=18),
    ])


def tab(name, position, on):
    return node(name, [rect((290, 80), position)], [
        button("Background", (290, 80), (0, 0), BLUE, [
            node("Checkmark", [rect(stretch=True), image(ORANGE, imageType=1)], active=on),
        ], imageType=1),
        label("Label", (270, 60), (0, 0), 32, WHITE, bold=True),
    ])


def board(name, component, active=True):
    path = "Content/" + name
    return node(name, [rect(LIST_SIZE, (0, -20)), {"type": component}], [
        label("netTxt", (560, 120), (0, 0), 30, GREY),
        pt.recycled_list(path, "ScrollView", LIST_SIZE, (0, 0), entry()),
    ], active)


pt.write_json(OUT, "UIPrefab/UIRank.json", node("UIRank", [rect(stretch=True)], [
    pt.dimmer(),
    node("Content", [rect((680, 1080), (0, -40)), image(PANEL, imageType=1)], [
        label("TitleLabel", (420, 70), (0, 482), 48, GOLD, bold=True),
        button("CloseBtn", (76, 76), (292, 490), CLOSE),
        node("Toggles", [rect((620, 80), (0, 390))], [
            tab("Toggle", (-155, 0), True),
            tab("Toggle1", (155, 0), False),
        ]),
        board("panel1", "UIRankEndLessListView"),
        board("panel2", "UIRankMapLevelListView"),
        node("my", [rect((620, 96), (0, -430)), image(None, MY_BG)], [
            label("rank", (80, 50), (-250, 0), 30, GOLD, bold=True),
            label("name", (260, 50), (-60, 0), 28, WHITE, align=MIDDLE_LEFT, bestFit=True, minFontSize=18),
            label("num", (180, 50), (190, 0), 28, GOLD, bold=True, align=MIDDLE_RIGHT),
        ]),
        label("refreshTime", (560, 44), (0, -500), 24, GREY),
    ]),
]))
