#!/usr/bin/env python3
"""Writes the debug page templates under assets/UIPrefab/ (the pages of a debug start-up only):

- UIDebug.json: a page that covers the screen without taking taps, with its one small button
  "btnSpeed (1)" (its "Text", "Debug") at the right edge, under the main page's right-hand
  buttons.
- UIDebugContent.json: the tester's cheat panel over the popups' dimmer "bg". Under
  "Content (1)": the title "TitleLabel", the close button "CloseBtn", eight rows of a label
  ("Text_car", "Text_level", "Text_stage", "Text_cion", "Text_diamond", "Text_carNum",
  "Text_AdCoin", "Text_MultiCarNum"), a colour frame ("Image_car", "Image_level", "Image_stage",
  "Image_cion", "Image_diamond", "Image_carNum", "Image_AdCoin", "Image_MultiCarNum") and its
  input field on the frame ("InputField_car", "InputField_level", "InputField_stage",
  "InputField_cion", "InputField_diamond", "InputField_CarNum", "InputField_AdCoinNum",
  "InputField_MultiCarNum", each with "Text" and "Placeholder"); the buttons under "btns"
  ("yesBtn", "guideBtn", "clearBtn", "WebViewBtn", "testFight", each with "Text"); and the
  clear confirmation "CleanDataTips" (hidden: a dimmer over the panel holding the box
  "CleanDataTips" with its question "Text" and the buttons "yesBtn" and "CancelBtn").

Every object sits on the UI layer. The reference screen is 720 x 1280. Output is deterministic
(no clock, fixed JSON layout).

Usage: scripts/gen_debug_pages.py [assets folder]   (default: assets/ next to scripts/)
"""

import os
import sys

from page_template import BLUE_SPRITE, DIM_SPRITE, GOLD, GREY, ORANGE_SPRITE, PANEL_SPRITE, WHITE
from page_template import button, close_button, dimmer, image, label, node, page, rect, write_json

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets")

FIELD_SPRITE = "UIAtlas/Sample/list_item"
# The clear buttons: the orange button tinted towards red.
DANGER = (1, 0.55, 0.5, 1)
PANEL = "Content (1)"

# The rows: label, frame and field names, top to bottom.
ROWS = [
    ("Text_car", "Image_car", "InputField_car"),
    ("Text_level", "Image_level", "InputField_level"),
    ("Text_stage", "Image_stage", "InputField_stage"),
    ("Text_cion", "Image_cion", "InputField_cion"),
    ("Text_diamond", "Image_diamond", "InputField_diamond"),
    ("Text_carNum", "Image_carNum", "InputField_CarNum"),
    ("Text_AdCoin", "Image_AdCoin", "InputField_AdCoinNum"),
    ("Text_MultiCarNum", "Image_MultiCarNum", "InputField_MultiCarNum"),
]
ROW_TOP = 380
ROW_STEP = 88
FIELD_X = 120


def text_button(name, size, position, sprite, font=26, color=WHITE, value=""):
    return button(name, size, position, sprite,
                  [label("Text", (size[0] - 16, size[1] - 12), (0, 0), font, bold=True, value=value)], color=color)


def row(index, names):
    text_name, image_name, field_name = names
    y = ROW_TOP - index * ROW_STEP
    base = PANEL + "/" + field_name
    field = node(field_name, [
        rect((320, 62), (FIELD_X, y)), image(WHITE, FIELD_SPRITE, raycast=True, imageType=1),
        {"type": "InputField", "text": "", "characterLimit": 32, "textComponent": base + "/Text",
         "placeholder": base + "/Placeholder"},
    ], [
        label("Text", (296, 54), (0, 0), 30, WHITE, bold=True),
        label("Placeholder", (296, 54), (0, 0), 24, GREY),
    ])
    return [
        label(text_name, (250, 60), (-175, y), 28, WHITE, alignment=5),
        # The frame around the field: tinted green while the text is valid, red when it is not.
        node(image_name, [rect((336, 76), (FIELD_X, y)), image(WHITE)]),
        field,
    ]


def debug_page():
    return page("UIDebug", [
        # Written here, not looked up: the page opens before the language tables are loaded.
        text_button("btnSpeed (1)", (96, 56), (300, 160), BLUE_SPRITE, font=22, value="Debug"),
    ])


def debug_content_page():
    rows = [child for i, names in enumerate(ROWS) for child in row(i, names)]
    btns = node("btns", [rect((620, 200), (0, -405))], [
        text_button("yesBtn", (190, 80), (-205, 50), ORANGE_SPRITE),
        text_button("guideBtn", (190, 80), (0, 50), BLUE_SPRITE),
        text_button("clearBtn", (190, 80), (205, 50), ORANGE_SPRITE, color=DANGER),
        text_button("WebViewBtn", (290, 80), (-150, -50), BLUE_SPRITE),
        text_button("testFight", (290, 80), (150, -50), BLUE_SPRITE),
    ])
    tips = node("CleanDataTips", [rect(stretch=True), image(WHITE, DIM_SPRITE, raycast=True)], [
        node("CleanDataTips", [rect((540, 340), (0, 0)), image(WHITE, PANEL_SPRITE, raycast=True, imageType=1)], [
            label("Text", (480, 150), (0, 60), 32, WHITE, bold=True),
            text_button("yesBtn", (200, 80), (-120, -100), ORANGE_SPRITE, color=DANGER),
            text_button("CancelBtn", (200, 80), (120, -100), BLUE_SPRITE),
        ]),
    ], active=False)
    return page("UIDebugContent", [
        dimmer(),
        node(PANEL, [rect((660, 1160), (0, 0)), image(WHITE, PANEL_SPRITE, raycast=True, imageType=1)], [
            label("TitleLabel", (500, 70), (0, 510), 44, GOLD, bold=True),
            close_button("CloseBtn", (296, 546)),
        ] + rows + [btns, tips]),
    ])


write_json(OUT, "UIPrefab/UIDebug.json", debug_page())
write_json(OUT, "UIPrefab/UIDebugContent.json", debug_content_page())
