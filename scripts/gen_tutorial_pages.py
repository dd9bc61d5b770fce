#!/usr/bin/env python3
"""Writes the tutorial's page template under assets/UIPrefab/:

- UIGuide.json: the tutorial overlay. "bg" darkens the whole screen and takes every tap;
  "bgImg" holds what shows above it: "otherPar" (first, so that the finger and the text are
  drawn over them) where the step's widgets are lifted, the hint text "Text" and the finger
  "fingerImg" (UIAtlas/Common/finger, drawn by gen_ui_art.py from art/ui/Common/finger.svg,
  pointing up). A second finger "fingerImg" beside "bgImg" is a spare the page hides. Neither
  the finger nor the text takes taps.

Every object sits on the UI layer; rectangles are centred unless anchored otherwise.
Output is deterministic (no clock, fixed JSON layout).

Usage: scripts/gen_tutorial_pages.py [assets folder]   (default: assets/ next to scripts/)
"""

import os
import sys

from page_template import DIM, WHITE, image, node, page, rect, text, write_json

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets")

FINGER_SPRITE = "UIAtlas/Common/finger"
FINGER_SIZE = (96, 120)
HINT = (1, 0.93, 0.55, 1)


def finger(active=True):
    return node("fingerImg", [rect(FINGER_SIZE), image(WHITE, FINGER_SPRITE)], active=active)


write_json(OUT, "UIPrefab/UIGuide.json", page("UIGuide", [
    node("bg", [rect(stretch=True), image(DIM, raycast=True)]),
    node("bgImg", [rect(stretch=True)], [
        node("otherPar", [rect(stretch=True)]),
        node("Text", [rect((660, 120), (0, 0)), text(40, HINT, bold=True)]),
        finger(),
    ]),
    finger(active=False),
]))
