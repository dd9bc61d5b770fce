#!/usr/bin/env python3
"""Writes the seven-day sign-in page template under assets/UIPrefab/:

- UISignIn.json: the title "Content/TitleLabel", the close button "Content/CloseBtn", the
  seven day cells "Content/panel/Item1".."Item7" (days 1 to 6 in two rows of three, day 7
  across the third row), each with its day text "dayTxt", the reward icon "icon", the reward
  text "num", the signed mark "signedInFlag" (a shade, a tick and its text "txt") and the
  frame of the day offered "curDayImg"; under them the sign button "Content/signInButton"
  and the double button "Content/doubleButton" (each with its text "txt"), and in their
  place once signed the two lines "Content/received1" and "Content/received2". The page's
  own currency bar is added at run time above the panel.

Every object sits on the UI layer; rectangles are centred unless anchored otherwise.
Output is deterministic (no clock, fixed JSON layout).

Usage: scripts/gen_signin_pages.py [assets folder]   (default: assets/ next to scripts/)
"""

import os
import sys

from page_template import BLUE_SPRITE, GOLD, GREY, ORANGE_SPRITE, PANEL_SPRITE, WHITE
from page_template import close_button, dimmer, image, node, page, rect, text, write_json

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets")

CELL_SPRITE = "UIAtlas/Common/day_cell"
GLOW_SPRITE = "UIAtlas/Common/day_glow"
SIGNED_SPRITE = "UIAtlas/Common/signed"
SHADE = (0.03, 0.05, 0.1, 0.9)
CELL = (180, 200)
WIDE = (580, 170)


def words(name, size, position, font, color=WHITE, bold=True, value=""):
    return node(name, [rect(size, position), text(font, color, bold, value)])


def day_cell(index, position, size):
    """One day: its frame, day text on the header strip, the reward, the marks above them."""
    w, h = size
    return node("Item%d" % index, [rect(size, position), image(WHITE, CELL_SPRITE, imageType=1)], [
        words("dayTxt", (w - 20, 36), (0, h / 2 - 20), 24),
        node("icon", [rect((72, 72), (0, 6)), image(WHITE, preserveAspect=True)]),
        words("num", (w - 20, 40), (0, -h / 2 + 34), 28, GOLD),
        node("curDayImg", [rect(stretch=True), image(WHITE, GLOW_SPRITE, imageType=1)], active=False),
        node("signedInFlag", [rect(stretch=True), image(SHADE)], [
            node("mark", [rect((64, 64), (0, 12)), image(WHITE, SIGNED_SPRITE)]),
            words("txt", (w - 20, 34), (0, -42), 24),
        ], active=False),
    ])


def wide_button(name, position, sprite):
    return node(name, [rect((260, 96), position), image(WHITE, sprite, raycast=True, imageType=1),
                       {"type": "Button"}], [words("txt", (230, 76), (0, 0), 32)])


cells = [day_cell(i + 1, ((i % 3 - 1) * 196, 200 - (i // 3) * 216), CELL) for i in range(6)]
cells.append(day_cell(7, (0, -225), WIDE))

write_json(OUT, "UIPrefab/UISignIn.json", page("UISignIn", [
    dimmer(),
    node("Content", [rect((660, 980), (0, -40)), image(WHITE, PANEL_SPRITE, raycast=True, imageType=1)], [
        words("TitleLabel", (560, 70), (0, 430), 48, GOLD),
        node("panel", [rect((600, 660), (0, 60))], cells),
        wide_button("signInButton", (-140, -395), ORANGE_SPRITE),
        wide_button("doubleButton", (140, -395), BLUE_SPRITE),
        words("received1", (600, 44), (0, -370), 32, WHITE),
        words("received2", (600, 40), (0, -420), 26, GREY, bold=False),
        close_button("CloseBtn", (300, 460)),
    ]),
]))
