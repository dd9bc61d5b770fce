#!/usr/bin/env python3
"""Writes the page templates of the prize wheel under assets/UIPrefab/:

- UIWheelsurf.json: the wheel. The title, the close button, the odds button "infoBtn", the
  fixed rim "spinbase01" (UIAtlas/Wheel/rim) with the turning disc "spinbase02"
  (UIAtlas/Wheel/disc, six sectors) and over it the hub and the pointer at the top; the
  six sectors "item01" to "item06" are children of the disc, each a rect whose pivot lies at
  the disc's centre, turned by -60 degrees per sector, with the prize's text on the sector
  itself and its icon in the child "Image". Below: the free-spin count "num", the recovery
  time "time", the video spin "Button2" and the diamond spin "Button1", each with "txt".
- UiSpinreward.json: the prize page: the title, the line "txt", the prize icon "icon", its
  text "num", the collect button "Button1" with "txt" and the close button.
- UIWheelInfo.json: the odds page: the title, the close button and the list "items" with the
  hidden row template "item1" ("txt1" the prize, "txt2" its odds) that the page copies.

The wheel's pictures are drawn by gen_ui_art.py from art/ui/Wheel/. Every object sits on the
UI layer; rectangles are centred unless anchored otherwise. Output is deterministic (no
clock, fixed JSON layout).

Usage: scripts/gen_wheel_pages.py [assets folder]   (default: assets/ next to scripts/)
"""

import os
import sys

from page_template import BLUE_SPRITE, DIAMOND_SPRITE, GOLD, ORANGE_SPRITE, PANEL_SPRITE, TOP, WHITE
from page_template import button, close_button, content, dimmer, icon, image, label, node, page, rect, text, write_json

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets")

SOFT = (0.78, 0.83, 0.92, 1)
INSET = (0.08, 0.1, 0.16, 1)
VIDEO_SPRITE = "UIAtlas/Common/video"
SECTORS = 6
SECTOR_SIZE = (150, 175)
SECTOR_PIVOT_Y = -0.4  # the pivot (the disc's centre) 70 px below the sector's inner edge


def sector(k):
    """Sector k: its text on the rim side, its icon nearer the middle, turned into place."""
    n = node("item0%d" % (k + 1), [rect(SECTOR_SIZE, (0, 0), pivot=(0.5, SECTOR_PIVOT_Y)),
                                   text(24, WHITE, True, alignment=1)], [
        node("Image", [rect((84, 84), (0, -30)), image(WHITE, raycast=False, preserveAspect=True)]),
    ])
    n["rotation"] = [0, 0, -60 * k]
    return n


write_json(OUT, "UIPrefab/UIWheelsurf.json", page("UIWheelsurf", [
    dimmer(),
    content((680, 1080), sliced=True, children=[
        label("TitleLabel", (520, 70), (0, 480), 46, GOLD, bold=True),
        close_button("CloseBtn", (300, 495)),
        button("infoBtn", (76, 76), (-300, 495), "UIAtlas/Wheel/info", [], sliced=False),
        icon("spinbase01", (600, 600), (0, 100), "UIAtlas/Wheel/rim", [
            icon("spinbase02", (540, 540), (0, 0), "UIAtlas/Wheel/disc", [sector(k) for k in range(SECTORS)]),
            icon("hub", (110, 110), (0, 0), "UIAtlas/Wheel/hub"),
            icon("pointer", (64, 80), (0, 292), "UIAtlas/Wheel/pointer"),
        ]),
        label("num", (600, 50), (0, -235), 32, WHITE, bold=True),
        label("time", (600, 44), (0, -283), 26, SOFT),
        button("Button2", (290, 100), (-155, -395), ORANGE_SPRITE, [
            icon("icon", (50, 50), (-80, 0), VIDEO_SPRITE),
            label("txt", (170, 70), (25, 0), 32, bold=True),
        ]),
        button("Button1", (290, 100), (155, -395), BLUE_SPRITE, [
            icon("icon", (50, 50), (-40, 0), DIAMOND_SPRITE),
            label("txt", (100, 70), (40, 0), 36, bold=True, alignment=3),
        ]),
    ]),
]))

write_json(OUT, "UIPrefab/UiSpinreward.json", page("UiSpinreward", [
    dimmer(),
    content((620, 640), sliced=True, children=[
        label("TitleLabel", (520, 70), (0, 255), 46, GOLD, bold=True),
        close_button("CloseBtn", (270, 280)),
        label("txt", (560, 50), (0, 180), 30, SOFT),
        icon("icon", (170, 170), (0, 50), None),
        label("num", (560, 90), (0, -95), 32, WHITE, bold=True),
        button("Button1", (320, 100), (0, -230), ORANGE_SPRITE, [label("txt", (280, 70), (0, 0), 34, bold=True)]),
    ]),
]))


def odds_row():
    return node("item1", [rect((540, 84), (0, -52), TOP), image(INSET)], [
        label("txt1", (360, 64), (-80, 0), 28, WHITE, alignment=3),
        label("txt2", (140, 64), (180, 0), 30, GOLD, bold=True, alignment=5),
    ], active=False)


write_json(OUT, "UIPrefab/UIWheelInfo.json", page("UIWheelInfo", [
    dimmer(),
    content((620, 820), sliced=True, children=[
        label("TitleLabel", (520, 70), (0, 355), 46, GOLD, bold=True),
        close_button("CloseBtn", (270, 375)),
        node("items", [rect((560, 640), (0, -30))], [odds_row()]),
    ]),
]))
