"""The parts page template generators share (scripts/gen_*_pages.py): the JSON writer,
the object, rectangle, image and text descriptions of a UI page template, and the recycled
list (a scroll view carrying a VerticalScrollMove over one row template).

Every object sits on the UI layer; rectangles are centred unless anchored otherwise. The
writer's output is deterministic (fixed JSON layout, no clock).
"""

import json
import os

UI_LAYER = 5
CENTER = (0.5, 0.5)
TOP = (0.5, 1)
WHITE = (1, 1, 1, 1)

# The pages' shared palette: title gold, secondary grey, a dark see-through shade, the popup
# dimmer's picture, and the nine-slice panel, button and currency pictures.
GOLD = (1, 0.84, 0.25, 1)
GREY = (0.72, 0.76, 0.84, 1)
DIM = (0.02, 0.03, 0.06, 0.72)
DIM_SPRITE = "UIAtlas/Common/popup_dim"
PANEL_SPRITE = "UIAtlas/Sample/panel"
ORANGE_SPRITE = "UIAtlas/Sample/button_orange"
BLUE_SPRITE = "UIAtlas/Sample/button_blue"
MONEY_SPRITE = "UIAtlas/Common/money"
DIAMOND_SPRITE = "UIAtlas/Common/diamond"


def write_json(out, rel, obj):
    path = os.path.join(out, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        json.dump(obj, f, indent=1, ensure_ascii=False)
        f.write("\n")


def rect(size=(0, 0), position=(0, 0), anchor=CENTER, stretch=False, anchor_max=None, pivot=(0.5, 0.5)):
    lo, hi = ((0, 0), (1, 1)) if stretch else (anchor, anchor_max or anchor)
    return {"type": "RectTransform", "anchorMin": list(lo), "anchorMax": list(hi), "pivot": list(pivot),
            "anchoredPosition": list(position), "sizeDelta": list(size)}


def image(color, sprite=None, raycast=False, **fields):
    c = {"type": "Image", "color": list(color), "raycastTarget": raycast}
    if sprite is not None:
        c["sprite"] = sprite
    c.update(fields)
    return c


def text(size, color=WHITE, bold=False, value="", alignment=4):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": alignment, "color": list(color),
            "raycastTarget": False, "bold": bold}


def node(name, components, children=None, active=True):
    n = {"name": name, "layer": UI_LAYER}
    if not active:
        n["active"] = False
    n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def dimmer():
    """The "bg" every popup dims the screen behind it with, taking the taps its panel leaves.
    White over the see-through dark picture: the page's fade tweens the image's own alpha
    from 0 to 1, so the picture alone decides how dark the page behind gets."""
    return node("bg", [rect(stretch=True), image(WHITE, DIM_SPRITE, raycast=True)])


def page(name, children, extra=()):
    return node(name, [rect(stretch=True)] + list(extra), children)


CLOSE_SPRITE = "UIAtlas/Shop/close"


def label(name, size, position, font, color=WHITE, bold=False, alignment=4, value=""):
    return node(name, [rect(size, position), text(font, color, bold, value, alignment)])


def icon(name, size, position, sprite=None, children=None):
    return node(name, [rect(size, position), image(WHITE, sprite, preserveAspect=True)], children)


def button(name, size, position, sprite, children, color=WHITE, sliced=True):
    """A button; framed pictures are drawn nine-sliced (`sliced`), so their corners keep their
    shape at any size."""
    if not sprite:
        face = image(color, raycast=True)
    elif sliced:
        face = image(color, sprite, raycast=True, imageType=1)
    else:
        face = image(color, sprite, raycast=True)
    return node(name, [rect(size, position), face, {"type": "Button"}], children)


def close_button(name, position):
    """The round red close button with its white cross, drawn at its own size."""
    return button(name, (76, 76), position, CLOSE_SPRITE, [], sliced=False)


def content(size, children, position=(0, 0), sliced=False):
    """The part of a page that pops: the panel (nine-sliced when `sliced`) and everything on it."""
    panel = image(WHITE, PANEL_SPRITE, raycast=True, imageType=1) if sliced else image(WHITE, PANEL_SPRITE, raycast=True)
    return node("Content", [rect(size, position), panel], children)


def recycled_list(owner_path, view, size, position, item):
    """A scroll view `view` (the list object `owner_path`'s child) with a VerticalScrollMove over
    its viewport's content; `item` is the row template, anchored at the content's top."""
    base = owner_path + "/" + view
    return node(view, [
        rect(size, position),
        {"type": "ScrollRect", "content": base + "/Viewport/Content", "viewport": base + "/Viewport",
         "horizontal": False, "vertical": True, "movementType": 1, "inertia": True},
        {"type": "VerticalScrollMove", "scrollRect": base, "gridRect": base + "/Viewport/Content",
         "itemTemplate": base + "/Viewport/Content/Item", "spacing": [0, 10], "colCount": 1},
    ], [
        node("Viewport", [rect(stretch=True), {"type": "RectMask2D"}, image((1, 1, 1, 0), raycast=True)], [
            node("Content", [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                              "pivot": [0.5, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}], [item]),
        ]),
    ])


# Shorter forms for pages laid out mostly by sprite: the picture first, then its colour.

def sprite_image(sprite=None, color=WHITE, raycast=False, **fields):
    return image(color, sprite, raycast, **fields)


def text_node(name, size, position, font, color=WHITE, bold=False, align=4, active=True, **fields):
    t = text(font, color, bold, "", align)
    t.update(fields)
    return node(name, [rect(size, position), t], active=active)


def sprite_node(name, size, position, sprite, children=None, active=True, **fields):
    return node(name, [rect(size, position), sprite_image(sprite, **fields)], children, active)


def sprite_button(name, size, position, sprite, children=None, active=True, **fields):
    return node(name, [rect(size, position), sprite_image(sprite, raycast=True, **fields), {"type": "Button"}],
                children, active)
