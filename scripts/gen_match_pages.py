#!/usr/bin/env python3
"""Writes the page templates of the match race under assets/UIPrefab/.

- MacthEndFight.json: the match end page: the "bg" fade and the "Content" panel with the
  title, level, the reward car group "CarGroup" (its picture "CarImage", count "Num",
  level "Lv", name "Name" and rank "Rank"), the car-model badge "assistantImage", the
  hint "Desc" and the two buttons in "Group_V".
- UIGuideMatchFight.json: the hint before the first match race: the title "TitleLabel",
  one row for the speed-up pads ("NameSpeedUp", "speedUpDesc") and one for the slow-down
  pads ("NameSpeedDown", "speedDownDesc"), each with its pad's picture, and the button
  "btnOk" with its "Text".

The widget helpers and colours are those of gen_race_pages.py (imported; importing it
writes the race pages again, the same as it always does). Output is deterministic.

Usage: scripts/gen_match_pages.py [assets folder]   (default: assets/ next to scripts/)
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_race_pages as rp  # noqa: E402

PALE = (0.75, 0.8, 0.9, 1)
PAD_UP = (0.2, 0.8, 0.4, 1)
PAD_DOWN = (0.9, 0.3, 0.25, 1)

rp.write_json("UIPrefab/MacthEndFight.json", rp.page("MacthEndFight", [
    rp.dimmer(),
    rp.node("Content", [rp.rect((620, 800), (0, 0)), rp.panel()], [
        rp.label("TitleText", (560, 90), (0, 320), 56, rp.GOLD, bold=True),
        rp.label("LevelText", (400, 50), (0, 240), 34),
        rp.node("CarGroup", [rp.rect((560, 330), (0, 90))], [
            rp.label("Rank", (300, 44), (0, 140), 30, rp.GOLD, bold=True),
            rp.node("CarImage", [rp.rect((220, 220), (-90, 0)), rp.image(rp.WHITE, "UIAtlas/Cars/1")]),
            rp.label("Num", (160, 60), (150, 20), 44, rp.WHITE, bold=True),
            rp.label("Lv", (200, 40), (150, -40), 28, PALE),
            rp.label("Name", (400, 44), (0, -140), 30),
        ]),
        rp.node("assistantImage", [rp.rect((420, 56), (0, -110)), rp.image((0.42, 0.25, 0.7, 1))], [
            rp.label("text", (400, 44), (0, 0), 26),
        ], active=False),
        rp.label("Desc", (540, 44), (0, 80), 26, PALE),
        rp.node("Group_V", [rp.rect((560, 260), (0, -250))], [
            rp.button("DoubleBtn", (360, 100), (0, 62), rp.ORANGE, 36),
            rp.button("RewardBtn", (360, 90), (0, -62), rp.BLUE, 32),
        ]),
    ]),
]))


def pad_row(name, desc, y, color, sprite):
    """The picture, name and description of one kind of pad, at the page's root (the page finds
    them by name): the pad drawn as it lies on the road, its arrow showing what it does."""
    return [
        rp.node(name + "Mark", [rp.rect((112, 112), (-175, y + 40)),
                                rp.image(rp.WHITE, sprite, preserveAspect=True)]),
        rp.label(name, (300, 56), (40, y + 40), 34, color, bold=True),
        rp.label(desc, (520, 76), (0, y - 50), 26, PALE),
    ]


rp.write_json("UIPrefab/UIGuideMatchFight.json", rp.page("UIGuideMatchFight", [
    rp.dimmer(),
    rp.node("Panel", [rp.rect((620, 640), (0, 0)), rp.panel()]),
    rp.label("TitleLabel", (540, 80), (0, 250), 48, rp.GOLD, bold=True),
    *pad_row("NameSpeedUp", "speedUpDesc", 100, PAD_UP, "UIAtlas/Race/pad_up"),
    *pad_row("NameSpeedDown", "speedDownDesc", -80, PAD_DOWN, "UIAtlas/Race/pad_down"),
    rp.button("btnOk", (300, 100), (0, -240), rp.GREEN, 36),
]))
