#!/usr/bin/env python3
"""Writes the page templates of the side menu and the task page under assets/UIPrefab/:

- UIbroadside.json: the side menu. "bg" darkens the screen while the menu is out and takes the
  tap that slides it back; "Content", anchored at the left edge, is the sliding part: the panel,
  the tab "ShowBtn" at its right end (the only part on screen while closed) with the total red
  point "RedPoint", and the entry column "group_v" (a vertical layout): LoginBtn (with
  "loginRedPoint"), TaskBtn (with "taskRedPoint"), SettingsBtn, TimeBtn, recycleBtn and the
  cross-promotion PebblixBtn, which starts hidden. Each entry is an icon button with its label
  "time" below the icon.
- UITask.json: the task page: the "bg" fade and the "Content" panel with the title, the close
  button, the two tabs in "Toggles" (toggles of one group, each with its "Background",
  "Checkmark", "Label" and red point "toggleRedPoint"), the daily list "task" (UITaskListView)
  and the achievement list "Other" (UIOtherTaskListView). Each list is a recycled list: the
  scroll view "ScrollView" carrying a VerticalScrollMove over its viewport's "Content", whose
  one child "Item" is the task row: "icon", "taskName", "desc", the bar "Slider" (with its
  "count"), the claimed text "GetTxt" and the claim "Button" (its "txt", "DiamondIcon" and
  "priceText").

The pictures (UIAtlas/Side/..., UIAtlas/Task/...) are drawn by gen_ui_art.py from art/ui/.
Every object sits on the UI layer; rectangles are centred unless anchored otherwise. The
reference screen is 720 x 1280. Output is deterministic (no clock, fixed JSON layout).

Usage: scripts/gen_task_pages.py [assets folder]   (default: assets/ next to scripts/)
"""

import os
import sys

import page_template as pt
from page_template import GOLD, GREY, TOP, WHITE, node, rect
from page_template import BLUE_SPRITE as BLUE
from page_template import MONEY_SPRITE as MONEY
from page_template import ORANGE_SPRITE as ORANGE
from page_template import PANEL_SPRITE as PANEL

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets")
MIDDLE_LEFT = 3
MIDDLE_CENTER = 4
LEFT = (0, 0.5)

ROW = "UIAtlas/Sample/list_item"
CLOSE = "UIAtlas/Shop/close"
RED_POINT = "UIAtlas/Garage/red_point"
BAR_BACK = (0.1, 0.13, 0.2, 1)
BAR_FILL = (0.35, 0.85, 0.4, 1)
DISABLED = [0.55, 0.57, 0.62, 1]
SIDE = "UIAtlas/Side/"
GREEN_TEXT = (0.55, 0.95, 0.45, 1)


image = pt.sprite_image
label = pt.text_node
picture = pt.sprite_node
button = pt.sprite_button


# ---------------------------------------------------------------------------------------------
# The side menu


def side_dimmer():
    """The popups' dimmer, off until the menu slides out; a tap on it slides the menu back."""
    bg = pt.dimmer()
    return node(bg["name"], bg["components"] + [{"type": "Button"}], active=False)

CONTENT_SIZE = (228, 720)
# Closed, the content's centre stands at (-47, 0) (only the tab shows); the page sets it.
CONTENT_POSITION = (-47, 0)
ENTRY_SIZE = (140, 104)


def entry(name, icon, red_point=None, active=True):
    children = [
        picture("icon", (56, 56), (0, 18), SIDE + icon),
        label("time", (136, 40), (0, -31), 20, WHITE, bold=True, bestFit=True, minFontSize=12),
    ]
    if red_point:
        children.append(picture(red_point, (28, 28), (58, 40), RED_POINT, active=False))
    return button(name, ENTRY_SIZE, (0, 0), BLUE, children, active, imageType=1)


pt.write_json(OUT, "UIPrefab/UIbroadside.json", node("UIbroadside", [rect(stretch=True)], [
    side_dimmer(),
    node("Content", [rect(CONTENT_SIZE, CONTENT_POSITION, LEFT)], [
        picture("panel", (164, 720), (-32, 0), SIDE + "panel", imageType=1),
        button("ShowBtn", (64, 120), (82, 296), SIDE + "tab", [
            picture("arrow", (28, 40), (-2, 0), SIDE + "arrow"),
        ]),
        picture("RedPoint", (28, 28), (102, 346), RED_POINT, active=False),
        node("group_v", [rect((150, 700), (-32, 0)),
                         {"type": "VerticalLayoutGroup", "spacing": 12, "childAlignment": 1,
                          "padding": [0, 0, 8, 8]}], [
            entry("LoginBtn", "login", "loginRedPoint"),
            entry("TaskBtn", "task", "taskRedPoint"),
            entry("SettingsBtn", "settings"),
            entry("TimeBtn", "time"),
            entry("recycleBtn", "recycle"),
            button("PebblixBtn", ENTRY_SIZE, (0, 0), ORANGE, [
                picture("icon", (96, 96), (0, 0), SIDE + "pebblix"),
            ], active=False, imageType=1),
        ]),
    ]),
]))


# ---------------------------------------------------------------------------------------------
# The task page

ROW_SIZE = (620, 150)
LIST_SIZE = (640, 820)


def task_row():
    return node("Item", [rect(ROW_SIZE, (0, -75), TOP), image(ROW, imageType=1)], [
        picture("icon", (104, 104), (-244, 0), "UIAtlas/Task/task_merge"),
        label("taskName", (290, 40), (-37, 48), 27, WHITE, bold=True, align=MIDDLE_LEFT, bestFit=True,
              minFontSize=18),
        label("desc", (290, 52), (-37, 2), 20, GREY, align=MIDDLE_LEFT, bestFit=True, minFontSize=14),
        node("Slider", [rect((290, 28), (-37, -48)), {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0,
                                                      "interactable": False}], [
            node("Background", [rect(stretch=True), image(color=BAR_BACK)]),
            node("Fill Area", [rect(stretch=True)], [
                node("Fill", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0.5, 0.5],
                               "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}, image(color=BAR_FILL)]),
            ]),
            label("count", (290, 28), (0, 0), 19, WHITE, bold=True),
        ]),
        label("GetTxt", (180, 60), (204, 0), 30, GREEN_TEXT, bold=True, active=False),
        node("Button", [rect((180, 104), (204, 0)), image(ORANGE, raycast=True, imageType=1),
                        {"type": "Button", "disabledColor": DISABLED}], [
            label("txt", (170, 40), (0, 22), 28, WHITE, bold=True),
            picture("DiamondIcon", (36, 36), (-44, -22), MONEY),
            label("priceText", (110, 36), (36, -22), 24, WHITE, bold=True, align=MIDDLE_LEFT),
        ]),
    ])


def tab(name, position, on):
    base = "Content/Toggles/" + name
    return node(name, [rect((300, 80), position),
                       {"type": "Toggle", "isOn": on, "group": "Content/Toggles",
                        "graphic": base + "/Background/Checkmark", "targetGraphic": base + "/Background"}], [
        node("Background", [rect(stretch=True), image(BLUE, raycast=True, imageType=1)], [
            node("Checkmark", [rect(stretch=True), image(ORANGE, imageType=1)]),
        ]),
        label("Label", (280, 60), (0, 0), 32, WHITE, bold=True),
        picture("toggleRedPoint", (30, 30), (136, 30), RED_POINT, active=False),
    ])


def task_list(name, component, active=True):
    path = "Content/" + name
    return node(name, [rect(LIST_SIZE, (0, -120)), {"type": component}], [
        pt.recycled_list(path, "ScrollView", LIST_SIZE, (0, 0), task_row()),
    ], active)


pt.write_json(OUT, "UIPrefab/UITask.json", node("UITask", [rect(stretch=True)], [
    pt.dimmer(),
    node("Content", [rect((680, 1080), (0, -70)), image(PANEL, imageType=1)], [
        label("TitleLabel", (420, 70), (0, 482), 48, GOLD, bold=True),
        button("CloseBtn", (76, 76), (292, 490), CLOSE),
        node("Toggles", [rect((640, 80), (0, 390)), {"type": "ToggleGroup", "allowSwitchOff": False}], [
            tab("Toggle", (-160, 0), True),
            tab("Toggle1", (160, 0), False),
        ]),
        task_list("task", "UITaskListView"),
        task_list("Other", "UIOtherTaskListView"),
    ]),
]))
