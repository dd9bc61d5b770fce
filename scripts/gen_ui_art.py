#!/usr/bin/env python3
"""Renders the UI pictures under assets/UIAtlas/ from their SVG sources in art/ui/.

Each art/ui/<Folder>/<name>.svg becomes assets/UIAtlas/<Folder>/<name>.png at the
SVG's own width and height (the sprite's native size). A source whose root element
carries data-border="left bottom right top" (pixels) is a nine-slice frame: its
border goes to assets/UIAtlas/<Folder>/<name>.meta.json, which the resource loader
reads next to the picture.

The pictures are drawn by rsvg-convert (Debian package librsvg2-bin; install it with
scripts/install-deps.sh --art). Texts inside the sources use the DejaVu Sans and
WenQuanYi Micro Hei families. Without rsvg-convert the script writes nothing and
exits with code 77 (the test suite's "skipped"). Output is deterministic: the same
sources and tool give the same bytes.

Usage: scripts/gen_ui_art.py [assets folder]   (default: assets/ next to scripts/)
"""

import json
import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCES = os.path.join(ROOT, "art", "ui")
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets")
SKIPPED = 77

ROOT_TAG = re.compile(r"<svg\b[^>]*>", re.S)


def attribute(tag, name):
    m = re.search(r'\s%s="([^"]*)"' % re.escape(name), tag)
    return m.group(1) if m else None


def sources():
    for folder, _, names in sorted(os.walk(SOURCES)):
        for name in sorted(names):
            if name.endswith(".svg"):
                path = os.path.join(folder, name)
                yield path, os.path.relpath(path, SOURCES)[:-4].replace(os.sep, "/")


def render(tool, svg_path, rel):
    with open(svg_path, encoding="utf-8") as f:
        tag = ROOT_TAG.search(f.read())
    if not tag:
        raise SystemExit("%s: no <svg> element" % svg_path)
    width, height = attribute(tag.group(0), "width"), attribute(tag.group(0), "height")
    if not (width and height and width.isdigit() and height.isdigit()):
        raise SystemExit("%s: the <svg> element needs integer width and height" % svg_path)
    png = os.path.join(OUT, "UIAtlas", rel + ".png")
    os.makedirs(os.path.dirname(png), exist_ok=True)
    subprocess.run([tool, "--format=png", "--width", width, "--height", height, "--output", png, svg_path],
                   check=True)
    meta = os.path.join(OUT, "UIAtlas", rel + ".meta.json")
    border = attribute(tag.group(0), "data-border")
    if border:
        values = [int(v) for v in border.split()]
        if len(values) != 4:
            raise SystemExit("%s: data-border needs four numbers (left bottom right top)" % svg_path)
        with open(meta, "w", encoding="utf-8", newline="\n") as f:
            json.dump({"border": values}, f)
            f.write("\n")
    elif os.path.exists(meta):
        os.remove(meta)


def main():
    tool = shutil.which("rsvg-convert")
    if not tool:
        print("gen_ui_art.py: rsvg-convert not found (scripts/install-deps.sh --art installs it); "
              "the UI pictures were not rendered")
        return SKIPPED
    count = 0
    for svg_path, rel in sources():
        render(tool, svg_path, rel)
        count += 1
    print("gen_ui_art.py: rendered %d pictures" % count)
    return 0


if __name__ == "__main__":
    sys.exit(main())
