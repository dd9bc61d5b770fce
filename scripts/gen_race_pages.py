#!/usr/bin/env python3
"""Writes the page templates of the race under assets/UIPrefab/.

- CountDown.json: the big countdown number "TimeText" in the middle of the screen.
- UIFight.json: the invisible race page (its "bg" is fully transparent; the drift button
  reads raw touches, so nothing on it takes pointer events).
- Progress.json: the slim top strip with the track percent or metres "ProgressText" and the
  speed texts "curValueText" and "maxValueText", and the record text "NewRecordText" under it.
- UIPlayEffect.json: the finish effect page; the effect is put under it when it opens.
- UIResurgence.json: the revive offer: a panel with the title "Title", the seconds "Time",
  the shrinking bar "ImageY" (a filled image), the line "Desc" and the button "ResurgenceBtn"
  with its video mark and "Text".
- EndFight.json: the stage end page: the "bg" fade and the "Content" panel with the
  title, level, diamond reward, the two buttons in "Group_V", the hint "Desc" and the
  car-model badge "assistantImage".
- UIGuideFight.json: the turn hint before the first stage races: the two hint texts in
  "XinShouZhiDao" and the play button "FightButton", drawn invisible until it fades in.

Every object sits on the UI layer; rectangles are centred unless anchored otherwise.
Output is deterministic (no clock, fixed JSON layout).

Usage: scripts/gen_race_pages.py [assets folder]   (default: assets/ next to scripts/)
"""

import os
import sys

from page_template import BLUE_SPRITE, CENTER, GOLD, ORANGE_SPRITE, PANEL_SPRITE, TOP, WHITE
from page_template import dimmer, image, node, page, rect, text
from page_template import write_json as write_template

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets")

STRIP = (0.04, 0.05, 0.09, 0.5)
SOFT = (0.78, 0.83, 0.92, 1)
VIDEO_SPRITE = "UIAtlas/Common/video"
ORANGE = (0.96, 0.58, 0.14, 1)
GREEN = (0.2, 0.72, 0.36, 1)
BLUE = (0.24, 0.46, 0.9, 1)
# The nine-slice pictures of the buttons (by colour) and of the panels.
BUTTON_SPRITES = {ORANGE: ORANGE_SPRITE, GREEN: "UIAtlas/Garage/btn_buy", BLUE: BLUE_SPRITE}


def write_json(rel, obj):
    write_template(OUT, rel, obj)


def label(name, size, position, font, color=WHITE, bold=False, anchor=CENTER):
    return node(name, [rect(size, position, anchor), text(font, color, bold)])


def panel():
    return image(WHITE, PANEL_SPRITE, imageType=1)


def button(name, size, position, color, font=32):
    face = image(WHITE, BUTTON_SPRITES[color], raycast=True, imageType=1)
    return node(name, [rect(size, position), face, {"type": "Button"}],
                [label("Text", (size[0] - 20, size[1] - 20), (0, 0), font, bold=True)])


# The countdown: the number pops from twice its size, so its box leaves room for that.
write_json("UIPrefab/CountDown.json", page("CountDown", [
    label("TimeText", (400, 320), (0, 160), 220, GOLD, bold=True),
]))

write_json("UIPrefab/UIFight.json", page("UIFight", [
    node("bg", [rect(stretch=True), image((0, 0, 0, 0))]),
]))

# A slim strip along the top edge: the percent (or metres) in the middle and the two speeds on
# either side, shrunk to fit in the longer languages; the road ahead stays in view below it. The
# record text shows under the strip, on its own, only while a record run goes on.
def fitted(font, color=WHITE):
    return dict(text(font, color), bestFit=True, minFontSize=14)


write_json("UIPrefab/Progress.json", page("Progress", [
    node("Top", [rect((720, 60), (0, -30), TOP), image(STRIP)], [
        label("ProgressText", (180, 56), (0, 0), 40, WHITE, bold=True),
        node("curValueText", [rect((250, 40), (-225, 0)), fitted(22)]),
        node("maxValueText", [rect((250, 40), (225, 0)), fitted(22, GOLD)]),
        label("NewRecordText", (400, 44), (0, -58), 32, GOLD, bold=True),
    ]),
]))

write_json("UIPrefab/UIPlayEffect.json", page("UIPlayEffect", []))

# The revive offer: the title in the panel's band, the seconds and the shrinking bar, the line
# that says what the button does, and the button with the video mark before its label.
write_json("UIPrefab/UIResurgence.json", page("UIResurgence", [
    node("Panel", [rect((560, 600), (0, 40)), panel()]),
    label("Title", (500, 64), (0, 295), 40, GOLD, bold=True),
    label("Time", (240, 160), (0, 170), 130, GOLD, bold=True),
    node("ImageBack", [rect((440, 36), (0, 60)), image((0.28, 0.3, 0.36, 1))]),
    node("ImageY", [rect((440, 36), (0, 60)), image(GOLD, imageType=3, fillMethod=0, fillAmount=1)]),
    node("Desc", [rect((500, 76), (0, -20)), dict(text(26, SOFT), bestFit=True, minFontSize=18)]),
    node("ResurgenceBtn", [rect((340, 110), (0, -150)), image(WHITE, BUTTON_SPRITES[GREEN], raycast=True, imageType=1),
                           {"type": "Button"}], [
        node("Video", [rect((56, 56), (-118, 2)), image(WHITE, VIDEO_SPRITE, preserveAspect=True)]),
        node("Text", [rect((240, 90), (40, 0)), dict(text(40, bold=True), bestFit=True, minFontSize=26)]),
    ]),
]))

write_json("UIPrefab/EndFight.json", page("EndFight", [
    dimmer(),
    node("Content", [rect((620, 760), (0, 0)), panel()], [
        label("TitleText", (560, 90), (0, 300), 56, GOLD, bold=True),
        label("LevelText", (400, 50), (0, 220), 34),
        node("DiamondGroup", [rect((90, 90), (-90, 110)), image(WHITE, "UIAtlas/Common/diamond")], [
            label("MoneyText", (220, 70), (160, 0), 44, WHITE, bold=True),
        ]),
        node("assistantImage", [rect((420, 56), (0, 20)), image((0.42, 0.25, 0.7, 1))], [
            label("text", (400, 44), (0, 0), 26),
        ], active=False),
        label("Desc", (540, 44), (0, -60), 26, (0.75, 0.8, 0.9, 1)),
        node("Group_V", [rect((560, 260), (0, -230))], [
            button("DoubleBtn", (360, 100), (0, 62), ORANGE, 36),
            button("RewardBtn", (360, 90), (0, -62), BLUE, 32),
        ]),
    ]),
]))

write_json("UIPrefab/UIGuideFight.json", page("UIGuideFight", [
    node("XinShouZhiDao", [rect((680, 300), (0, -120))], [
        node("LeftHand", [rect((150, 150), (-170, 40)), image((1, 1, 1, 0.55), "UIAtlas/Common/flash")]),
        node("RightHand", [rect((150, 150), (170, 40)), image((1, 1, 1, 0.55), "UIAtlas/Common/flash")]),
        label("Text", (300, 60), (170, -70), 30, WHITE, bold=True),
        label("Text1", (300, 60), (-170, -70), 30, WHITE, bold=True),
    ]),
    # White on the orange picture: the page tints it with its fading colour.
    node("FightButton", [rect((320, 110), (0, -420)), image(WHITE, "UIAtlas/Sample/button_orange", raycast=True),
                         {"type": "Button"}],
         [label("Text", (300, 90), (0, 0), 40, bold=True)]),
]))
