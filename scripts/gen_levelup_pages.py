#!/usr/bin/env python3
"""Writes the level-up reward page template under assets/UIPrefab/:

- UILevelUp.json: the dimmer "bg", which is also a button (a tap beside the panel collects);
  the title "Content/TitleLabel", the level badge "Content/Image" with the level
  "Content/Image/Level", the line "Content/get", the three reward cells
  "Content/RawardGroup/Raward_1".."Raward_3" (garage slots, coins, diamonds), each with its
  "Icon", "Num" and "Name", and in "Content/group_v" the video button "VideoButton" (text
  "Text") above the collect button "CloseBtn" (text "text").

Every object sits on the UI layer; rectangles are centred unless anchored otherwise.
Output is deterministic (no clock, fixed JSON layout).

Usage: scripts/gen_levelup_pages.py [assets folder]   (default: assets/ next to scripts/)
"""

import os
import sys

from page_template import DIM_SPRITE, GOLD, GREY, ORANGE_SPRITE, PANEL_SPRITE, WHITE
from page_template import image, node, page, rect, text, write_json

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets")

BADGE_SPRITE = "UIAtlas/Garage/lv_bg"
CELL_SPRITE = "UIAtlas/Sample/list_item"
PLAIN_SPRITE = "UIAtlas/Garage/btn_locked"
SOFT = (0.78, 0.83, 0.92, 1)


def words(name, size, position, font, color=WHITE, bold=True):
    return node(name, [rect(size, position), text(font, color, bold)])


def reward_cell(index, x):
    return node("Raward_%d" % index, [rect((176, 200), (x, 0)), image(WHITE, CELL_SPRITE, imageType=1)], [
        node("Icon", [rect((96, 96), (0, 36)), image(WHITE, preserveAspect=True)]),
        words("Num", (170, 40), (0, -38), 30, GOLD),
        words("Name", (170, 34), (0, -74), 22, SOFT, bold=False),
    ])


def action(name, size, position, sprite, text_name, font):
    return node(name, [rect(size, position), image(WHITE, sprite, raycast=True, imageType=1), {"type": "Button"}],
                [words(text_name, (size[0] - 30, size[1] - 16), (0, 0), font)])


write_json(OUT, "UIPrefab/UILevelUp.json", page("UILevelUp", [
    node("bg", [rect(stretch=True), image(WHITE, DIM_SPRITE, raycast=True), {"type": "Button"}]),
    node("Content", [rect((640, 820), (0, 0)), image(WHITE, PANEL_SPRITE, raycast=True, imageType=1)], [
        words("TitleLabel", (580, 76), (0, 345), 54, GOLD),
        node("Image", [rect((170, 170), (0, 205)), image(WHITE, BADGE_SPRITE, imageType=1)], [
            words("Level", (160, 110), (0, 0), 76),
        ]),
        words("get", (580, 40), (0, 85), 30, GREY, bold=False),
        node("RawardGroup", [rect((580, 200), (0, -50))], [reward_cell(i + 1, (i - 1) * 192) for i in range(3)]),
        node("group_v", [rect((560, 230), (0, -270))], [
            action("VideoButton", (400, 100), (0, 55), ORANGE_SPRITE, "Text", 34),
            action("CloseBtn", (300, 84), (0, -62), PLAIN_SPRITE, "text", 30),
        ]),
    ]),
]))
