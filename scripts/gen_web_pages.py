#!/usr/bin/env python3
"""Writes the partner web page templates:

assets/UIPrefab/UIScreencapWebView.json: the screen-record activity page, the popups' dimmer
  "bg" and the full-screen rectangle "WebView" the web view follows (the page has no close
  button: the partner page closes it).
assets/UIPrefab/UIWebView.json: the contest page, the same dimmer and a "Content" panel with the
  title "TitleLabel", the close button "CloseBtn" and the rectangle "WebView" the web view follows.

Every object sits on the UI layer. The reference screen is 720 x 1280. Output is
deterministic (no clock, fixed JSON layout).

Usage: scripts/gen_web_pages.py [assets folder]   (default: assets/ next to scripts/)
"""

import os
import sys

import page_template as pt
from page_template import GOLD, node, rect

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets")
VIEW_BG = (0.10, 0.12, 0.18, 1)
CLOSE = "UIAtlas/Shop/close"

pt.write_json(OUT, "UIPrefab/UIScreencapWebView.json", node("UIScreencapWebView", [rect(stretch=True)], [
    pt.dimmer(),
    node("WebView", [rect(stretch=True), pt.image(VIEW_BG)]),
]))

pt.write_json(OUT, "UIPrefab/UIWebView.json", node("UIWebView", [rect(stretch=True)], [
    pt.dimmer(),
    node("Content", [rect((680, 1120), (0, -20)), pt.image(pt.WHITE, pt.PANEL_SPRITE, raycast=True, imageType=1)], [
        pt.label("TitleLabel", (420, 70), (0, 500), 48, GOLD, bold=True),
        pt.sprite_button("CloseBtn", (76, 76), (292, 508), CLOSE),
        node("WebView", [rect((628, 960), (0, -40)), pt.image(VIEW_BG)]),
    ]),
]))
