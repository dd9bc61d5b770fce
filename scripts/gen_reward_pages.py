#!/usr/bin/env python3
"""Writes the page templates of the garage's reward popups under assets/UIPrefab/.

- UIOfflineMoney.json: the offline earnings popup: title and its line, the amount "num"
  with its coin icon and the car-model badge "num/icon/assistantImage", the video and
  diamond buttons in "v_group" and the plain collect button "ClosBtn".
- UISpeed.json: the speed-up page: titles, the remaining-time bar "Content/Slider" with
  its "Text", the video and diamond buttons and the close button.
- UIFreeBonus.json: the airdrop: the reward icon with its number, the description, the
  video and diamond buttons and the close button.
- UIFreeBox.json: the luxury box: the reward icon, the description, the video button and
  the close button.
- UIScreenHint.json: the reward toast: an icon "UI" and a line "Text" near the top, with
  the pop-in animation state "UI_ShouYi" on the page's animator.
- UIFreeUp.json: the free upgrade offer: the bought car and the car it becomes, with their
  names and levels, the video and diamond buttons and the close button.
- UIFreeMoney.json: free coins: the amount "Content/num" with its icon, the video button
  "Content/Button" and the close button.
- UITimeItem.json: the time warp: the title, the close button and the recycled list
  "Content/List" (its "ScrollView" and the row template "Item").

Popups dim the screen with a full-screen "bg" that takes the taps the panel leaves. Every
object sits on the UI layer; rectangles are centred unless anchored otherwise. Output is
deterministic (no clock, fixed JSON layout).

Usage: scripts/gen_reward_pages.py [assets folder]   (default: assets/ next to scripts/)
"""

import os
import sys

from page_template import BLUE_SPRITE, DIM, GOLD, ORANGE_SPRITE, PANEL_SPRITE, TOP, WHITE
from page_template import button, close_button, content, icon, image, label, node, page, rect, text
from page_template import dimmer as dim
from page_template import DIAMOND_SPRITE as DIAMOND
from page_template import MONEY_SPRITE as MONEY
from page_template import write_json as write_template

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets")

SOFT = (0.78, 0.83, 0.92, 1)
INSET = (0.08, 0.1, 0.16, 1)
PURPLE = (0.42, 0.25, 0.7, 1)
RED = (0.78, 0.22, 0.22, 1)

PLAIN_SPRITE = "UIAtlas/Garage/btn_locked"


def write_json(rel, obj):
    write_template(OUT, rel, obj)


def panel(size, position=(0, 0)):
    return node("Panel", [rect(size, position), image(WHITE, PANEL_SPRITE, raycast=True, imageType=1)])


def video_button(name, position, text_name, size=(300, 100)):
    return button(name, size, position, ORANGE_SPRITE, [
        label(text_name, (size[0] - 40, size[1] - 20), (0, 0), 32, bold=True),
    ])


def diamond_button(name, position, children, size=(300, 100)):
    return button(name, size, position, BLUE_SPRITE, children)


# The offline page pops as a whole (it has no "Content"): the dim, the panel and its children.
write_json("UIPrefab/UIOfflineMoney.json", page("UIOfflineMoney", [
    dim(),
    panel((620, 720), (0, 20)),
    node("TitleLabel", [rect((560, 70), (0, 300)), text(46, GOLD, True)], [
        label("txt", (560, 44), (0, -62), 26, SOFT),
    ]),
    node("num", [rect((440, 90), (40, 110)), text(60, WHITE, True)], [
        node("icon", [rect((80, 80), (-270, 0)), image(WHITE, MONEY, preserveAspect=True)], [
            node("assistantImage", [rect((150, 40), (0, -70)), image(PURPLE)], [
                label("text", (140, 36), (0, 0), 22, bold=True),
            ], active=False),
        ]),
    ]),
    node("v_group", [rect((560, 250), (0, -90))], [
        video_button("VideoBtn", (0, 62), "txt1", (400, 100)),
        diamond_button("DiamondBtn", (0, -62), [
            label("txt1", (250, 80), (-60, 0), 32, bold=True),
            icon("icon", (44, 44), (100, 0), DIAMOND),
            label("num", (70, 60), (165, 0), 32, bold=True, alignment=3),
        ], (400, 100)),
    ]),
    button("ClosBtn", (300, 80), (0, -275), PLAIN_SPRITE, [label("txt1", (280, 60), (0, 0), 30, bold=True)]),
]))

write_json("UIPrefab/UISpeed.json", page("UISpeed", [
    dim(),
    content((620, 760), [
        label("TitleText", (560, 70), (0, 320), 46, GOLD, bold=True),
        label("TitleDescText", (560, 44), (0, 255), 28, SOFT),
        label("SpeedText", (560, 80), (0, 170), 56, WHITE, bold=True),
        label("desc_text", (540, 80), (0, 80), 26, SOFT),
        node("Slider", [rect((520, 46), (0, -5)),
                        {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0,
                         "fillRect": "Content/Slider/Fill Area/Fill"}], [
            node("Background", [rect(stretch=True), image(INSET)]),
            node("Fill Area", [rect(stretch=True)], [
                node("Fill", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0.5, 0.5],
                               "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}, image(GOLD)]),
            ]),
            label("Text", (300, 44), (0, 0), 30, WHITE, bold=True),
        ]),
        video_button("VideoBtn", (0, -125), "txt1", (400, 100)),
        diamond_button("DiamondBtn", (0, -250), [
            label("txt1", (250, 80), (-60, 0), 28, bold=True),
            icon("icon", (44, 44), (100, 0), DIAMOND),
            label("DiamondText", (70, 60), (165, 0), 32, bold=True, alignment=3),
        ], (400, 100)),
        close_button("ClosBtn", (280, 350)),
    ]),
]))

write_json("UIPrefab/UIFreeBonus.json", page("UIFreeBonus", [
    dim(),
    content((620, 720), [
        label("TitleLabel", (560, 70), (0, 300), 46, GOLD, bold=True),
        icon("Icon", (180, 180), (0, 150), MONEY, [
            node("bg", [rect((90, 56), (70, -70)), image(RED)], [
                label("num", (90, 50), (0, 0), 34, bold=True),
            ]),
        ]),
        label("DescLabel", (540, 90), (0, 10), 30, WHITE),
        video_button("VideoButton", (0, -120), "Text", (400, 100)),
        diamond_button("DiamondButton", (0, -245), [
            icon("icon", (50, 50), (-40, 0), DIAMOND),
            label("Text", (100, 70), (45, 0), 36, bold=True, alignment=3),
        ], (400, 100)),
        close_button("CloseBtn", (280, 330)),
    ]),
]))

write_json("UIPrefab/UIFreeBox.json", page("UIFreeBox", [
    dim(),
    content((620, 640), [
        label("TitleLabel", (560, 70), (0, 260), 46, GOLD, bold=True),
        icon("Icon1", (200, 200), (0, 100), "UIAtlas/Common/free1"),
        label("DescLabel", (540, 90), (0, -50), 30, WHITE),
        video_button("VideoButton", (0, -190), "Text", (400, 100)),
        close_button("CloseBtn", (280, 290)),
    ]),
]))

# The toast sits near the top and takes no taps; its animation pops the three parts in.
def pop_curves(path):
    keys = [[0, 0.2], [0.2, 1.1], [0.3, 1]]
    return [{"path": path, "property": "scale.x", "keys": keys}, {"path": path, "property": "scale.y", "keys": keys}]


write_json("UIPrefab/UIScreenHint.json", page("UIScreenHint", [
    node("Back", [rect((600, 120), (0, -260), TOP), image(DIM)]),
    node("UI", [rect((90, 90), (-230, -260), TOP), image(WHITE, MONEY, preserveAspect=True)]),
    node("Text", [rect((440, 100), (50, -260), TOP), text(30, WHITE, True)]),
], [{
    "type": "Animator", "defaultState": "", "speed": 1, "parameters": {},
    "clips": [{"name": "UI_ShouYi", "length": 0.3, "loop": False,
               "curves": pop_curves("Back") + pop_curves("UI") + pop_curves("Text")}],
    "states": [{"name": "UI_ShouYi", "clip": "UI_ShouYi", "speed": 1, "next": ""}],
    "transitions": [],
}]))


def car_card(name, x):
    return node(name, [rect((220, 170), (x, 110)), image(WHITE, preserveAspect=True)], [
        label("NameLabel", (240, 40), (0, -115), 28, WHITE, bold=True),
        label("Lv", (160, 36), (0, 105), 28, GOLD, bold=True),
    ])


write_json("UIPrefab/UIFreeUp.json", page("UIFreeUp", [
    dim(),
    content((620, 720), [
        label("TitleLabel", (560, 70), (0, 300), 46, GOLD, bold=True),
        car_card("Icon", -150),
        label("Arrow", (80, 80), (0, 110), 56, GOLD, bold=True),
        car_card("NextIcon", 150),
        label("DescLabel", (540, 60), (0, -50), 28, SOFT),
        video_button("VideoButton", (0, -150), "Text", (400, 100)),
        diamond_button("DiamondButton", (0, -270), [
            icon("icon", (50, 50), (-40, 0), DIAMOND),
            label("Text", (100, 70), (45, 0), 36, bold=True, alignment=3),
        ], (400, 100)),
        close_button("CloseBtn", (280, 330)),
    ]),
]))

write_json("UIPrefab/UIFreeMoney.json", page("UIFreeMoney", [
    dim(),
    content((620, 600), [
        node("TitleLabel", [rect((560, 70), (0, 230)), text(46, GOLD, True)], [
            label("txt", (560, 44), (0, -62), 26, SOFT),
        ]),
        node("num", [rect((400, 90), (40, 40)), text(60, WHITE, True)], [
            node("icon", [rect((90, 90), (-250, 0)), image(WHITE, "UIAtlas/Common/jinbid", preserveAspect=True)]),
        ]),
        video_button("Button", (0, -160), "txt", (400, 100)),
        close_button("CloseBtn", (280, 270)),
    ]),
]))


def time_row():
    """One offer of the time warp list (the template the recycled list copies)."""
    return node("Item", [rect((560, 150), (0, 0), TOP), image(INSET)], [
        icon("icon", (110, 110), (-215, 0), None),
        label("titleText", (250, 44), (-30, 40), 30, GOLD, bold=True, alignment=3),
        node("MoneyIcon", [rect((40, 40), (-135, -2)), image(WHITE, MONEY, preserveAspect=True)]),
        label("MoneyText", (200, 44), (-10, -2), 30, WHITE, bold=True, alignment=3),
        label("DescText", (240, 50), (-35, -48), 19, SOFT, alignment=3),
        button("Button", (150, 80), (190, 0), BLUE_SPRITE, [
            icon("icon", (36, 36), (-45, 0), DIAMOND),
            label("priceText", (90, 60), (20, 0), 30, bold=True, alignment=3),
        ]),
    ], active=False)


write_json("UIPrefab/UITimeItem.json", page("UITimeItem", [
    dim(),
    content((620, 760), [
        label("TitleLabel", (560, 70), (0, 320), 46, GOLD, bold=True),
        node("List", [rect((580, 600), (0, -40)), {"type": "UITimeItemListView"}], [
            node("ScrollView", [rect((580, 600), (0, 0)), image((0, 0, 0, 0), raycast=True),
                                {"type": "ScrollRect", "content": "Content/List/ScrollView/Viewport/Content",
                                 "viewport": "Content/List/ScrollView/Viewport", "horizontal": False, "vertical": True,
                                 "movementType": 1, "inertia": True},
                                {"type": "VerticalScrollMove", "scrollRect": "Content/List/ScrollView",
                                 "gridRect": "Content/List/ScrollView/Viewport/Content",
                                 "itemTemplate": "Content/List/ScrollView/Item", "spacing": [0, 12], "colCount": 1,
                                 "itemYCount": 3}], [
                node("Viewport", [rect(stretch=True), {"type": "RectMask2D"}], [
                    node("Content", [
                        {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                         "anchoredPosition": [0, 0], "sizeDelta": [580, 600]}]),
                ]),
                time_row(),
            ]),
        ]),
        close_button("CloseBtn", (280, 350)),
    ]),
]))
