#!/usr/bin/env python3
"""Writes the page templates of the endless race under assets/UIPrefab/.

- EndlessEndFight.json: the endless end page, in the look of the stage end page: the "bg"
  fade and the "Content" panel with the title, the record badge "Image", the distance
  "LengthText", the hint "GetNewCarText", the heading "youGet", one row each for the coins
  "GoldNuns", the diamonds "DiamondNuns" and the cards "DBFNuns" (each with its picture),
  the car-model badge "assistantImage" and the three buttons in "Group_V" (get, video, OK;
  the page shows either the first two or the last).
- UIGetTicket.json: the ticket popup, in the look of the reward popups: the dim, the
  "Content" panel with the ticket picture, the title, the hint "desc", the video button
  "VideoBtn" (text "txt1"), the diamond button "buyBtn" (the price in "Text") and the close
  button "ClosBtn".

The widget helpers and colours are those of gen_race_pages.py and gen_reward_pages.py
(imported; importing them writes their pages again, the same as they always do). Output is
deterministic.

Usage: scripts/gen_endless_pages.py [assets folder]   (default: assets/ next to scripts/)
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_race_pages as rp  # noqa: E402
import gen_reward_pages as wp  # noqa: E402

PALE = (0.75, 0.8, 0.9, 1)


def amount(name, sprite, y):
    """One collected amount: its picture on the left and the number beside it (the page finds
    the number by name)."""
    return [
        rp.node(name + "Icon", [rp.rect((64, 64), (-150, y)), rp.image(rp.WHITE, sprite, preserveAspect=True)]),
        rp.node(name, [rp.rect((300, 64), (50, y)), rp.text(40, rp.WHITE, True, alignment=3)]),
    ]


rp.write_json("UIPrefab/EndlessEndFight.json", rp.page("EndlessEndFight", [
    rp.dimmer(),
    rp.node("Content", [rp.rect((620, 860), (0, 0)), rp.panel()], [
        rp.label("TitleText", (440, 90), (0, 350), 52, rp.GOLD, bold=True),
        rp.node("Image", [rp.rect((84, 84), (250, 350)), rp.image(rp.WHITE, "UIAtlas/Common/record",
                                                                  preserveAspect=True)], active=False),
        rp.label("LengthText", (400, 80), (0, 272), 60, rp.WHITE, bold=True),
        rp.label("GetNewCarText", (560, 66), (0, 196), 24, PALE),
        rp.label("youGet", (400, 44), (0, 136), 30, rp.GOLD),
        *amount("GoldNuns", "UIAtlas/Common/money", 70),
        *amount("DiamondNuns", "UIAtlas/Common/diamond", -5),
        *amount("DBFNuns", "UIAtlas/Common/card", -80),
        rp.node("assistantImage", [rp.rect((420, 50), (0, -150)), rp.image((0.42, 0.25, 0.7, 1))], [
            rp.label("text", (400, 40), (0, 0), 24),
        ], active=False),
        rp.node("Group_V", [rp.rect((560, 240), (0, -290))], [
            rp.button("DoubleBtn", (360, 100), (0, 56), rp.ORANGE, 36),
            rp.button("RewardBtn", (360, 90), (0, -60), rp.BLUE, 32),
            rp.button("OKBtn", (360, 100), (0, 0), rp.GREEN, 36),
        ]),
    ]),
]))

wp.write_json("UIPrefab/UIGetTicket.json", rp.page("UIGetTicket", [
    wp.dim(),
    wp.content((600, 640), [
        wp.label("TitleText", (480, 70), (0, 260), 46, wp.GOLD, bold=True),
        wp.icon("Ticket", (150, 150), (0, 135), "UIAtlas/Common/ticket"),
        wp.label("desc", (520, 90), (0, 10), 26, wp.SOFT),
        wp.video_button("VideoBtn", (0, -110), "txt1", (400, 100)),
        wp.diamond_button("buyBtn", (0, -235), [
            wp.icon("icon", (50, 50), (-40, 0), wp.DIAMOND),
            wp.label("Text", (120, 70), (40, 0), 36, bold=True, alignment=3),
        ], (400, 100)),
        wp.close_button("ClosBtn", (270, 290)),
    ]),
]))
