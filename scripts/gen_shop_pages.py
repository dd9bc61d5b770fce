#!/usr/bin/env python3
"""Writes the page templates of the shop and its neighbours under assets/UIPrefab/.

- UIShop.json: the shop: the "bg" fade and the "Content" panel with the title, the close
  button, the two tab buttons in "Toggles" (each a "Background" button with its "Checkmark"
  and a "Label"; the card tab also has its red point "toggleRedPoint"), the car list "Car"
  and the card list "Other". Each list is a recycled list: a scroll view ("ScrollView",
  "OtherScrollView") carrying a VerticalScrollMove over its viewport's "Content", whose one
  child "Item" is the row template (a car row or a card row); a car row's buy button carries
  the grey padlocked face "Locked" that covers it while the car is not for sale.
- UINewCar.json: the new car popup: the car's silhouette, name, handling and the diamonds a
  video gives, with the get and video buttons in "group_v".
- UIRecycle.json: the sell confirmation of the last car: the car, its name and level, and the
  confirm and cancel buttons.
- UIUnLockCarReward.json: a new car reward page that no feature opens: the title, the
  diamonds "num", the get, video ("ShareBtn") and close ("ClosBtn") buttons on a panel.
- UIExchange.json: a token exchange page that no feature opens: in "centerNode" the amount
  field "ValueText", the min, minus, plus and max buttons, the cost "consumeImage/consumeText"
  and the exchange button.
- UIFeedback.json: the token recycle: five description lines, the coins and the tokens, and
  the recycle button.

Every object sits on the UI layer; rectangles are centred unless anchored otherwise. The
reference screen is 720 x 1280. Output is deterministic (no clock, fixed JSON layout).

Usage: scripts/gen_shop_pages.py [assets folder]   (default: assets/ next to scripts/)
"""

import os
import sys

import page_template as pt
from page_template import CENTER, GOLD, GREY, TOP, WHITE, node, rect
from page_template import BLUE_SPRITE as BLUE
from page_template import DIAMOND_SPRITE as DIAMOND
from page_template import MONEY_SPRITE as MONEY
from page_template import ORANGE_SPRITE as ORANGE
from page_template import PANEL_SPRITE as PANEL

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets")
MIDDLE_LEFT = 3
MIDDLE_CENTER = 4

SHADE = (0, 0, 0, 0.35)

ROW = "UIAtlas/Sample/list_item"
GREEN = "UIAtlas/Shop/button_green"
CLOSE = "UIAtlas/Shop/close"
BADGE = "UIAtlas/Shop/badge"
RED_POINT = "UIAtlas/Garage/red_point"
LOCKED = "UIAtlas/Garage/btn_locked"
LOCK = "UIAtlas/SelectCar/lock"


def write_json(rel, obj):
    pt.write_json(OUT, rel, obj)


def image(sprite=None, color=WHITE, raycast=False):
    return pt.image(color, sprite, raycast)


def text(size, color=WHITE, bold=False, align=MIDDLE_CENTER):
    return pt.text(size, color, bold, "", align)


def label(name, size, position, font, color=WHITE, bold=False, align=MIDDLE_CENTER):
    return node(name, [rect(size, position), text(font, color, bold, align)])


def picture(name, size, position, sprite, children=None, color=WHITE):
    return node(name, [rect(size, position), image(sprite, color)], children)


def button(name, size, position, sprite, children=None, active=True):
    return node(name, [rect(size, position), image(sprite, raycast=True), {"type": "Button"}], children, active)


def text_button(name, size, position, sprite, font=32, text_name="Text"):
    return button(name, size, position, sprite, [label(text_name, (size[0] - 24, size[1] - 16), (0, 0), font, bold=True)])


def close_button(position):
    return button("CloseBtn", (76, 76), position, CLOSE)


def popup(name, content_size, children, content_position=(0, 0)):
    """A page with the fading "bg" over the screen (it takes the taps under the page) and the
    scaling "Content" panel."""
    return node(name, [rect(stretch=True)], [
        pt.dimmer(),
        node("Content", [rect(content_size, content_position), image(PANEL)], children),
    ])


ROW_SIZE = (620, 140)
LIST_SIZE = (640, 880)


def car_row():
    return node("Item", [rect(ROW_SIZE, (0, -70), TOP), image(ROW)], [
        label("Id", (44, 36), (-282, 44), 24, GREY, bold=True),
        picture("Icon", (150, 104), (-190, 0), "UIAtlas/Shadow/shadow_1"),
        label("name", (230, 48), (10, 26), 30, WHITE, bold=True),
        label("descText", (230, 40), (10, -28), 24, GREY),
        picture("discount", (200, 40), (10, -30), BADGE, [
            label("text", (120, 34), (-36, 0), 20, WHITE, bold=True),
            label("value", (76, 34), (62, 0), 22, GOLD, bold=True),
        ]),
        button("UIShopButton", (200, 88), (196, 0), ORANGE, [
            picture("DiamondIcon", (44, 44), (-70, 0), MONEY),
            label("priceText", (140, 60), (24, 0), 26, WHITE, bold=True),
            # A car not for sale yet: a grey face with a padlock over the whole button.
            node("Locked", [rect((206, 94), (0, -1)), pt.image(WHITE, LOCKED, imageType=1)], [
                picture("Lock", (48, 48), (0, 3), LOCK),
            ], active=False),
        ]),
        button("UIVideoButton", (200, 88), (196, 0), GREEN, [
            label("priceText", (180, 60), (0, 0), 30, WHITE, bold=True),
        ], active=False),
    ])


def card_row():
    return node("Item", [rect(ROW_SIZE, (0, -70), TOP), image(ROW)], [
        picture("icon", (100, 100), (-250, 4), "UIAtlas/Common/card_earn"),
        label("num", (96, 34), (-250, -30), 24, WHITE, bold=True),
        label("name", (300, 44), (-45, 34), 24, WHITE, bold=True, align=MIDDLE_LEFT),
        label("desc", (300, 70), (-45, -24), 20, GREY, align=MIDDLE_LEFT),
        button("ShopButton", (190, 88), (204, 0), ORANGE, [
            picture("DiamondIcon", (40, 40), (-64, 0), MONEY),
            label("priceText", (130, 60), (22, 0), 24, WHITE, bold=True),
        ]),
        label("descText", (180, 60), (204, 0), 26, GREY, bold=True),
        label("buyText", (180, 60), (204, 0), 28, GOLD, bold=True),
    ])


def tab(name, position, red_point=False):
    children = [
        button("Background", (300, 80), (0, 0), BLUE, [
            node("Checkmark", [rect(stretch=True), image(ORANGE)]),
        ]),
        label("Label", (280, 60), (0, 0), 32, WHITE, bold=True),
    ]
    if red_point:
        children.append(picture("toggleRedPoint", (30, 30), (136, 30), RED_POINT))
    return node(name, [rect((300, 80), position)], children)


write_json("UIPrefab/UIShop.json", popup("UIShop", (680, 1140), [
    label("TitleLabel", (420, 70), (0, 512), 48, GOLD, bold=True),
    close_button((292, 520)),
    node("Toggles", [rect((640, 80), (0, 420))], [
        tab("Toggle", (-160, 0)),
        tab("Toggle1", (160, 0), red_point=True),
    ]),
    node("Car", [rect(LIST_SIZE, (0, -80))], [
        pt.recycled_list("Content/Car", "ScrollView", LIST_SIZE, (0, 0), car_row()),
    ]),
    node("Other", [rect(LIST_SIZE, (0, -80))], [
        pt.recycled_list("Content/Other", "OtherScrollView", LIST_SIZE, (0, 0), card_row()),
    ], active=False),
], content_position=(0, -20)))

write_json("UIPrefab/UINewCar.json", popup("UINewCar", (600, 780), [
    label("TitleLabel", (440, 70), (0, 320), 36, GOLD, bold=True),
    close_button((262, 350)),
    picture("Icon", (300, 208), (0, 150), "UIAtlas/Shadow/shadow_1"),
    label("name", (540, 52), (0, 12), 34, WHITE, bold=True),
    label("operation", (540, 44), (0, -46), 28, GREY),
    picture("DiamondIcon", (56, 56), (-70, -116), DIAMOND),
    label("d_num", (140, 56), (52, -116), 40, WHITE, bold=True, align=MIDDLE_LEFT),
    node("group_v", [rect((560, 100), (0, -262))], [
        text_button("getButton", (240, 92), (-130, 0), BLUE, 32),
        text_button("videoButton", (240, 92), (130, 0), GREEN, 32),
    ]),
], content_position=(0, -40)))

write_json("UIPrefab/UIRecycle.json", popup("UIRecycle", (600, 700), [
    label("TitleLabel", (440, 70), (0, 280), 40, GOLD, bold=True),
    close_button((262, 310)),
    label("DescLabel", (540, 90), (0, 196), 28, WHITE),
    picture("Icon", (220, 152), (0, 20), "UIAtlas/Cars/1", [
        label("NameLabel", (400, 44), (0, -100), 30, WHITE, bold=True),
        label("level", (160, 36), (0, 94), 26, GOLD, bold=True),
    ]),
    text_button("EntryButton", (230, 92), (-130, -230), ORANGE, 32),
    text_button("CancelButton", (230, 92), (130, -230), BLUE, 32),
]))

write_json("UIPrefab/UIFeedback.json", popup("UIFeedback", (620, 820), [
    label("TitleLabel", (440, 70), (0, 340), 40, GOLD, bold=True),
    close_button((272, 370)),
    label("Desc1", (560, 44), (0, 250), 28, WHITE, bold=True),
    label("Desc2", (560, 80), (0, 180), 26, WHITE),
    label("Desc3", (560, 44), (0, 110), 24, GREY),
    label("Desc4", (560, 44), (0, 64), 24, GREY),
    label("Desc5", (560, 44), (0, 18), 24, GREY),
    picture("DaibiIcon", (56, 56), (-130, -70), "UIAtlas/Shop/token"),
    label("daibiNum", (180, 56), (4, -70), 36, WHITE, bold=True, align=MIDDLE_LEFT),
    picture("MoneyIcon", (56, 56), (-130, -150), MONEY),
    label("moneyNum", (180, 56), (4, -150), 36, GOLD, bold=True, align=MIDDLE_LEFT),
    text_button("yesBtn", (280, 96), (0, -300), ORANGE, 34),
], content_position=(0, -40)))

write_json("UIPrefab/UIUnLockCarReward.json", node("UIUnLockCarReward", [rect(stretch=True)], [
    pt.dimmer(),
    picture("Panel", (560, 520), (0, 0), PANEL),
    label("TitleLabel", (400, 96), (-10, 176), 34, GOLD, bold=True),
    button("ClosBtn", (76, 76), (242, 222), CLOSE),
    picture("DiamondIcon", (64, 64), (-70, 30), DIAMOND),
    label("num", (160, 64), (56, 30), 44, WHITE, bold=True, align=MIDDLE_LEFT),
    text_button("GetBtn", (220, 92), (-125, -150), BLUE, 32),
    text_button("ShareBtn", (220, 92), (125, -150), GREEN, 32),
]))

CENTER_NODE = "Content/centerNode"
write_json("UIPrefab/UIExchange.json", popup("UIExchange", (620, 600), [
    label("titleText", (440, 70), (0, 240), 40, GOLD, bold=True),
    close_button((272, 262)),
    node("centerNode", [rect((580, 440), (0, -20))], [
        text_button("minBtn", (96, 72), (-236, 110), BLUE, 26),
        text_button("minusBtn", (80, 72), (-132, 110), ORANGE, 40),
        node("ValueText", [rect((170, 72), (0, 110)), image(ROW, raycast=True),
                           {"type": "InputField", "text": "1", "characterLimit": 12,
                            "textComponent": CENTER_NODE + "/ValueText/Text"}], [
            label("Text", (150, 60), (0, 0), 34, WHITE, bold=True),
        ]),
        text_button("addBtn", (80, 72), (132, 110), ORANGE, 40),
        text_button("maxBtn", (96, 72), (236, 110), BLUE, 26),
        picture("consumeImage", (360, 72), (0, 0), ROW, [
            picture("Icon", (48, 48), (-130, 0), MONEY),
            label("consumeText", (260, 60), (30, 0), 32, GOLD, bold=True),
        ]),
        text_button("exchangeBtn", (280, 92), (0, -130), GREEN, 34),
    ]),
]))
