#!/usr/bin/env python3
"""Writes the settings, rename and rating page templates under assets/UIPrefab/:

- UISettings.json: the title "Content/TitleLabel", the close button "Content/ClosBtn", the sound
  row (its label "Content/SoundLabel" and the switch "Content/PlaySound/Background" with the
  sliding knob "Checkmark" and its text "SoundLabel"), the vibration row (the label
  "Content/ShakeLabel" holding the switch "Shake/Background/Checkmark/ShakeLabel"), the name row
  ("Content/nameLabel", "Content/nameValue"), the id "Content/IdValue", the rename and copy
  buttons "Content/alterBtn" and "Content/copyBtn" (each with its "Text") and the version line
  "Content/versions".
- UIRename.json: the title "Content/TitleLabel", the close button "Content/ClosBtn", the line
  "Content/desc", the name field "Content/InputField_name" (its "Text" and "Placeholder"), the
  error line "Content/Errordesc" (hidden) and the confirm button "Content/yesBtn" ("Text").
- UIApprais.json: the title "Content/TitleLabel" with the question "txt" under it, the close
  button "Content/CloseBtn", the question panel "Content/main" (buttons "yesBtn" and "noBtn",
  each with "txt1") and the reward panel "Content/yes" (hidden: the reward "icon", its diamond
  "img" and number "num", and the button "yesBtn" with "txt1").

Every object sits on the UI layer; rectangles are centred unless anchored otherwise.
Output is deterministic (no clock, fixed JSON layout).

Usage: scripts/gen_settings_pages.py [assets folder]   (default: assets/ next to scripts/)
"""

import os
import sys

from page_template import BLUE_SPRITE, DIAMOND_SPRITE, GOLD, GREY, ORANGE_SPRITE, WHITE
from page_template import button, close_button, content, dimmer, image, label, node, page, rect, write_json

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets")

TRACK_SPRITE = "UIAtlas/Common/settings_track"
KNOB_SPRITE = "UIAtlas/Common/settings_open"
FIELD_SPRITE = "UIAtlas/Sample/list_item"
ERROR = (1, 0.42, 0.38, 1)


def text_button(name, position, sprite, text_name="Text", size=(264, 88)):
    return button(name, size, position, sprite, [label(text_name, (size[0] - 20, size[1] - 16), (0, 0), 28, bold=True)])


def switch(name, position, text_name):
    """A switch: its track and the knob that slides over it (x -36 on, +36 off)."""
    knob = node("Checkmark", [rect((76, 56), (-36, 0)), image(WHITE, KNOB_SPRITE, raycast=True)], [
        label(text_name, (70, 40), (0, 0), 22, bold=True, value="ON"),
    ])
    return node(name, [rect((160, 64), position)], [
        node("Background", [rect((160, 64), (0, 0)), image(WHITE, TRACK_SPRITE)], [knob]),
    ])


def left(name, size, position, font, color=WHITE, bold=False):
    return label(name, size, position, font, color, bold, alignment=3)


def settings_page():
    shake = left("ShakeLabel", (300, 60), (-120, 150), 34)
    shake["children"] = [switch("Shake", (270, 0), "ShakeLabel")]
    return page("UISettings", [
        dimmer(),
        content((640, 860), [
            label("TitleLabel", (500, 70), (0, 370), 48, GOLD, bold=True),
            close_button("ClosBtn", (286, 396)),
            left("SoundLabel", (300, 60), (-120, 250), 34),
            switch("PlaySound", (150, 250), "SoundLabel"),
            shake,
            left("nameLabel", (200, 56), (-170, 40), 30, GREY),
            left("nameValue", (340, 56), (110, 40), 34, bold=True),
            left("IdValue", (340, 48), (110, -25), 26, GREY),
            text_button("alterBtn", (-146, -170), ORANGE_SPRITE),
            text_button("copyBtn", (146, -170), BLUE_SPRITE),
            label("versions", (560, 44), (0, -360), 24, GREY),
        ], sliced=True),
    ])


def rename_page():
    field = node("InputField_name", [rect((500, 90), (0, 50)), image(WHITE, FIELD_SPRITE, raycast=True, imageType=1),
                                     {"type": "InputField", "text": "", "characterLimit": 24,
                                      "textComponent": "Content/InputField_name/Text",
                                      "placeholder": "Content/InputField_name/Placeholder"}], [
        label("Text", (470, 70), (0, 0), 36, WHITE, bold=True),
        label("Placeholder", (470, 70), (0, 0), 30, GREY),
    ])
    error = label("Errordesc", (540, 80), (0, -50), 26, ERROR)
    error["active"] = False
    return page("UIRename", [
        dimmer(),
        content((620, 600), [
            label("TitleLabel", (480, 70), (0, 230), 44, GOLD, bold=True),
            close_button("ClosBtn", (276, 266)),
            label("desc", (540, 50), (0, 150), 30, GREY),
            field,
            error,
            text_button("yesBtn", (0, -190), ORANGE_SPRITE),
        ], sliced=True),
    ])


def apprais_page():
    # The question sits inside the title's box, under the title drawn at its top.
    title = label("TitleLabel", (460, 190), (0, 195), 44, GOLD, bold=True, alignment=1)
    title["children"] = [label("txt", (440, 60), (0, -50), 32)]
    reward = node("yes", [rect((560, 360), (0, -80))], [
        node("icon", [rect((240, 200), (0, 40))], [
            node("img", [rect((110, 110), (0, 35)), image(WHITE, DIAMOND_SPRITE, preserveAspect=True)]),
            label("num", (220, 50), (0, -65), 36, GOLD, bold=True),
        ]),
        text_button("yesBtn", (0, -110), ORANGE_SPRITE, "txt1"),
    ], active=False)
    return page("UIApprais", [
        dimmer(),
        content((620, 620), [
            title,
            close_button("CloseBtn", (276, 276)),
            node("main", [rect((560, 360), (0, -80))], [
                text_button("yesBtn", (-138, -110), ORANGE_SPRITE, "txt1"),
                text_button("noBtn", (138, -110), BLUE_SPRITE, "txt1"),
            ]),
            reward,
        ], sliced=True),
    ])


write_json(OUT, "UIPrefab/UISettings.json", settings_page())
write_json(OUT, "UIPrefab/UIRename.json", rename_page())
write_json(OUT, "UIPrefab/UIApprais.json", apprais_page())
