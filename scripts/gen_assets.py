#!/usr/bin/env python3
"""Writes the game's generated art under assets/.

- Texture/Road/road_01.png .. road_20.png: the tiling road surfaces of the scene
  colour table, one look per region (asphalt, dirt, sand, snow, ice, ...). Each
  picture repeats seamlessly in both directions, since the track builder maps
  one repeat onto 12 x 12 world units.
- Prefab/Effect/*.json: every effect template the game loads by name: the
  garage's UI effects, and the race's particles, trails, headlights and
  finish-line bursts built from the engine's particle emitters, trail
  renderers, meshes, lights and animators.
- Prefab/Car/car_01.json .. car_40.json: the car models, shared by the garage
  preview and the race. Their children carry the names the race looks up:
  wheels "Wheel_FL", "Wheel_FR", "Wheel_BL", "Wheel_BR", wheel-trail anchors
  "Wheel_BL_R" and "Wheel_BR_L", headlights "Light_R" and "Light_L", rear
  lights "Light_R_back" and "Light_L_back" and the exhaust anchor
  "texiaoguadian". No car has a physics body: the race adds its own. The body
  kind, paint and details grow with the level. The garage's pictures of the cars
  (UIAtlas/Cars, UIAtlas/Shadow) are drawn from these templates by the game's own
  renderer: after changing a car run build/app/drift --render-car-pictures assets/UIAtlas.
- Prefab/CarHeadInfo/CarHeadInfo.json: the marker over the player's car.

Standard library only (PNG through zlib and struct). Output is deterministic:
fixed seeds, no clock, JSON in a fixed layout.

Usage: scripts/gen_assets.py [assets folder]   (default: assets/ next to scripts/)
"""

import colorsys
import json
import math
import os
import random
import re
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets")

CAR_COUNT = 40
UI_LAYER = 5
written = []


def out_path(rel):
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    written.append(rel)
    return path


def write_json(rel, obj):
    with open(out_path(rel), "w", encoding="utf-8", newline="\n") as f:
        json.dump(obj, f, indent=1, ensure_ascii=False)
        f.write("\n")


# --------------------------------------------------------------------------
# PNG


def _png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _filtered_rows(rows, bpp):
    """Each row with the PNG filter whose output has the smallest sum of magnitudes."""
    prev = bytes(len(rows[0]))
    out = bytearray()
    for row in rows:
        n = len(row)
        left = bytes(bpp) + row[:-bpp]
        upleft = bytes(bpp) + prev[:-bpp]
        cands = [
            row,
            bytes((row[i] - left[i]) & 255 for i in range(n)),
            bytes((row[i] - prev[i]) & 255 for i in range(n)),
            bytes((row[i] - ((left[i] + prev[i]) >> 1)) & 255 for i in range(n)),
            bytes((row[i] - _paeth(left[i], prev[i], upleft[i])) & 255 for i in range(n)),
        ]
        cost = [sum(v if v < 128 else 256 - v for v in c) for c in cands]
        best = cost.index(min(cost))
        out.append(best)
        out += cands[best]
        prev = row
    return bytes(out)


def write_png(rel, width, height, pixels):
    """An 8-bit picture; `pixels` is a row-major list of (r, g, b) or (r, g, b, a) byte tuples."""
    channels = len(pixels[0])
    rows = []
    for y in range(height):
        row = bytearray()
        for p in pixels[y * width:(y + 1) * width]:
            row += bytes(p)
        rows.append(bytes(row))
    data = b"\x89PNG\r\n\x1a\n"
    color_type = {3: 2, 4: 6}[channels]
    data += _png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, color_type, 0, 0, 0))
    data += _png_chunk(b"IDAT", zlib.compress(_filtered_rows(rows, channels), 9))
    data += _png_chunk(b"IEND", b"")
    with open(out_path(rel), "wb") as f:
        f.write(data)


# --------------------------------------------------------------------------
# tiling surfaces: every layer wraps around the picture's edges

TEX = 128  # pixels per repeat


class Surface:
    def __init__(self, seed, base):
        self.rng = random.Random(seed)
        self.px = [list(base) for _ in range(TEX * TEX)]

    def rand(self):
        return self.rng.random()

    def noise(self, period):
        """Smooth value noise in 0..1 with `period` lattice cells across the tile."""
        lattice = [self.rand() for _ in range(period * period)]
        step = period / TEX
        axis = []
        for x in range(TEX):
            f = x * step
            i = int(f)
            t = f - i
            axis.append((i % period, (i + 1) % period, t * t * (3 - 2 * t)))
        field = []
        for y in range(TEX):
            j0, j1, ty = axis[y]
            r0, r1 = j0 * period, j1 * period
            for x in range(TEX):
                i0, i1, tx = axis[x]
                a = lattice[r0 + i0] + (lattice[r0 + i1] - lattice[r0 + i0]) * tx
                b = lattice[r1 + i0] + (lattice[r1 + i1] - lattice[r1 + i0]) * tx
                field.append(a + (b - a) * ty)
        return field

    def fbm(self, periods):
        """Octaves of noise, each half as strong as the one before, scaled to 0..1."""
        total = [0.0] * (TEX * TEX)
        amp, norm = 1.0, 0.0
        for p in periods:
            for i, v in enumerate(self.noise(p)):
                total[i] += v * amp
            norm += amp
            amp *= 0.5
        lo, hi = min(total), max(total)
        return [(v - lo) / (hi - lo) for v in total]

    def shade(self, field, amount):
        """Brightness times 1 + amount * (2 * field - 1)."""
        for p, v in zip(self.px, field):
            k = 1 + amount * (2 * v - 1)
            p[0] *= k
            p[1] *= k
            p[2] *= k

    def tint(self, field, color, lo, hi, strength=1.0):
        """Blends towards `color` where the field rises from lo to hi."""
        for p, v in zip(self.px, field):
            if v <= lo:
                continue
            w = strength * min(1.0, (v - lo) / (hi - lo))
            for c in range(3):
                p[c] += (color[c] - p[c]) * w

    def grain(self, amount):
        for p in self.px:
            k = 1 + amount * (2 * self.rand() - 1)
            p[0] *= k
            p[1] *= k
            p[2] *= k

    def speckle(self, density, colors, strength=1.0):
        for _ in range(int(density * TEX * TEX)):
            p = self.px[int(self.rand() * TEX * TEX)]
            color = colors[int(self.rand() * len(colors))]
            for c in range(3):
                p[c] += (color[c] - p[c]) * strength

    def blot(self, cx, cy, radius, color, strength):
        """A soft disc; its middle takes `strength` of the colour."""
        r = int(radius) + 1
        for dy in range(-r, r + 1):
            for dx in range(-r, r + 1):
                d = math.sqrt(dx * dx + dy * dy) / radius
                if d >= 1:
                    continue
                w = strength * (1 - d * d)
                p = self.px[((int(cy) + dy) % TEX) * TEX + (int(cx) + dx) % TEX]
                for c in range(3):
                    p[c] += (color[c] - p[c]) * w

    def pebbles(self, count, rmin, rmax, colors, strength=0.8):
        for _ in range(count):
            cx, cy = self.rand() * TEX, self.rand() * TEX
            radius = rmin + (rmax - rmin) * self.rand()
            color = colors[int(self.rand() * len(colors))]
            self.blot(cx, cy, radius, color, strength)
            # a lit top edge makes the stone stand out of the ground
            self.blot(cx - radius * 0.3, cy - radius * 0.3, radius * 0.45, (255, 255, 255), strength * 0.2)

    def cracks(self, count, length, color, strength):
        for _ in range(count):
            x, y = self.rand() * TEX, self.rand() * TEX
            a = self.rand() * 2 * math.pi
            for _ in range(length):
                p = self.px[(int(y) % TEX) * TEX + int(x) % TEX]
                for c in range(3):
                    p[c] += (color[c] - p[c]) * strength
                a += (self.rand() - 0.5) * 0.9
                x += math.cos(a)
                y += math.sin(a)

    def ripples(self, waves, warp, amount):
        """Sand ripples across the tile; `waves` whole waves per repeat keep it seamless."""
        bend = self.fbm((2, 4))
        for i, p in enumerate(self.px):
            y = i // TEX
            s = math.sin(2 * math.pi * (waves * y / TEX + warp * bend[i]))
            k = 1 + amount * s
            p[0] *= k
            p[1] *= k
            p[2] *= k

    def paving(self, cols, rows, joint, joint_color, vary, round_corner=0, stagger=False):
        """Slabs or setts in a grid that divides the tile; each gets its own brightness."""
        cw, ch = TEX // cols, TEX // rows
        levels = [1 + vary * (2 * self.rand() - 1) for _ in range(cols * rows)]
        for y in range(TEX):
            row = y // ch
            shift = (cw // 2) if stagger and row % 2 else 0
            for x in range(TEX):
                xx = (x + shift) % TEX
                col = xx // cw
                lx, ly = xx % cw, y % ch
                p = self.px[y * TEX + x]
                edge = min(lx, ly, cw - 1 - lx, ch - 1 - ly)
                corner = False
                if round_corner:
                    dx = min(lx, cw - 1 - lx)
                    dy = min(ly, ch - 1 - ly)
                    if dx < round_corner and dy < round_corner:
                        corner = math.hypot(round_corner - dx, round_corner - dy) > round_corner
                if edge < joint or corner:
                    for c in range(3):
                        p[c] = joint_color[c] * (0.9 + 0.2 * self.rand())
                else:
                    k = levels[row * cols + col]
                    if edge == joint:  # bevel: lit on the top and left rims, shaded on the others
                        k *= 1.08 if joint in (lx, ly) else 0.92
                    p[0] *= k
                    p[1] *= k
                    p[2] *= k

    def pixels(self):
        return [tuple(max(0, min(255, int(round(c)))) for c in p) for p in self.px]


def asphalt(seed, base, patches=0.10, grain=0.10, stones=0.06, cracks=0, sparkle=0.0):
    s = Surface(seed, base)
    s.shade(s.fbm((4, 8, 16)), patches)
    s.grain(grain)
    light = tuple(min(255, c * 1.35 + 12) for c in base)
    dark = tuple(c * 0.6 for c in base)
    s.speckle(stones, [light, dark], 0.45)
    if cracks:
        s.cracks(cracks, 40, tuple(c * 0.45 for c in base), 0.8)
    if sparkle:
        s.speckle(sparkle, [(170, 170, 190)], 0.8)
    return s


def dirt(seed, base, second, pebble_colors, pebbles=60, ruts=0.0):
    s = Surface(seed, base)
    s.tint(s.fbm((4, 8)), second, 0.45, 0.8, 0.8)
    s.shade(s.fbm((8, 16, 32)), 0.12)
    if ruts:
        s.ripples(2, 0.15, ruts)
    s.grain(0.08)
    s.pebbles(pebbles, 1.2, 3.2, pebble_colors)
    s.speckle(0.04, [tuple(c * 0.7 for c in base)], 0.6)
    return s


def snow(seed, base, shadow, cracks=0, sparkle=0.02):
    s = Surface(seed, base)
    s.tint(s.fbm((4, 8)), shadow, 0.4, 0.9, 0.7)
    s.shade(s.fbm((16, 32)), 0.04)
    s.grain(0.025)
    if cracks:
        s.cracks(cracks, 55, tuple(c * 0.75 for c in shadow), 0.6)
    s.speckle(sparkle, [(255, 255, 255)], 1.0)
    return s


def sand(seed, base, second):
    s = Surface(seed, base)
    s.tint(s.fbm((4, 8)), second, 0.5, 0.9, 0.6)
    s.ripples(6, 0.5, 0.07)
    s.grain(0.06)
    s.speckle(0.02, [tuple(c * 0.75 for c in base)], 0.5)
    return s


def wet(seed, base, puddle, neon=None):
    s = asphalt(seed, base, patches=0.08, grain=0.08, stones=0.04)
    s.tint(s.fbm((4, 8, 16)), puddle, 0.58, 0.85, 0.7)
    if neon:
        s.speckle(0.01, neon, 0.9)
    return s


def slabs(seed, base, joint, cols, rows, vary=0.06):
    s = Surface(seed, base)
    s.shade(s.fbm((8, 16)), 0.06)
    s.grain(0.07)
    s.speckle(0.03, [tuple(c * 0.8 for c in base)], 0.5)
    s.paving(cols, rows, 1, joint, vary)
    s.cracks(2, 25, tuple(c * 0.6 for c in base), 0.6)
    return s


def cobbles(seed, base, joint, cols, rows):
    s = Surface(seed, base)
    s.shade(s.fbm((8, 16)), 0.08)
    s.grain(0.06)
    s.paving(cols, rows, 2, joint, 0.12, round_corner=4, stagger=True)
    return s


# The scene colour rows (assets/Data/scenecolor.txt) name road_01 .. road_20; each
# look suits its row's sky and ground colours.
ROADS = [
    ("grassland: fresh asphalt", lambda: asphalt(101, (92, 94, 98))),
    ("countryside: worn asphalt", lambda: asphalt(102, (118, 116, 112), patches=0.16, cracks=6)),
    ("desert at sunset: packed sand track",
     lambda: dirt(103, (196, 160, 112), (176, 138, 94), [(150, 120, 86), (214, 186, 140)], pebbles=30)),
    ("canyon: red dirt",
     lambda: dirt(104, (168, 98, 66), (142, 80, 54), [(120, 70, 50), (190, 130, 96)], pebbles=70)),
    ("evening: blue-grey asphalt", lambda: asphalt(105, (78, 82, 98), stones=0.05)),
    ("night: dark asphalt", lambda: asphalt(106, (48, 50, 62), patches=0.08, stones=0.04, sparkle=0.002)),
    ("snowfield: packed snow", lambda: snow(107, (236, 240, 248), (196, 208, 228))),
    ("frozen lake: ice", lambda: snow(108, (200, 220, 236), (170, 196, 222), cracks=10, sparkle=0.01)),
    ("coast: pale concrete slabs", lambda: slabs(109, (178, 176, 166), (120, 118, 110), 2, 4)),
    ("dunes: rippled sand", lambda: sand(110, (226, 200, 140), (206, 176, 118))),
    ("city: grey concrete", lambda: slabs(111, (142, 142, 146), (92, 92, 98), 2, 2, vary=0.08)),
    ("forest: mossy asphalt",
     lambda: asphalt(112, (84, 88, 86), patches=0.12, stones=0.05, cracks=3)),
    ("savanna: orange dirt",
     lambda: dirt(113, (190, 138, 90), (170, 120, 76), [(140, 100, 70), (214, 170, 120)], pebbles=45)),
    ("rain: wet asphalt", lambda: wet(114, (58, 62, 72), (92, 104, 128))),
    ("neon city: wet night asphalt",
     lambda: wet(115, (36, 36, 50), (60, 56, 96), neon=[(200, 90, 220), (80, 210, 230)])),
    ("meadow: light asphalt", lambda: asphalt(116, (124, 124, 118), patches=0.08)),
    ("blossom town: pink cobbles", lambda: cobbles(117, (192, 150, 170), (120, 96, 110), 8, 8)),
    ("mud track: wet dirt",
     lambda: dirt(118, (118, 84, 56), (88, 62, 42), [(140, 110, 80), (78, 56, 40)], pebbles=40, ruts=0.06)),
    ("jungle: gravel",
     lambda: dirt(119, (128, 118, 94), (104, 100, 76), [(160, 150, 128), (90, 84, 70), (140, 124, 96)],
                  pebbles=220)),
    ("glacier: blue ice", lambda: snow(120, (172, 206, 236), (140, 180, 220), cracks=14, sparkle=0.015)),
]
assert len(ROADS) == 20

for i, (_, make) in enumerate(ROADS):
    write_png("Texture/Road/road_%02d.png" % (i + 1), TEX, TEX, make().pixels())


# --------------------------------------------------------------------------
# particle pictures: white, so that the particles' colours tint them


def particle_picture(size, alpha_at):
    """A white square picture whose alpha is alpha_at(distance from the middle, 0..1 at the rim)."""
    px = []
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
            px.append((255, 255, 255, max(0, min(255, int(round(255 * alpha_at(d)))))))
    return px


PUFF = "Texture/Effect/puff"  # a soft round cloud for smoke
SPARK = "Texture/Effect/spark"  # a bright dot with a glow for sparkles and flashes
write_png(PUFF + ".png", 32, 32, particle_picture(32, lambda d: (1 - d * d) ** 1.5 if d < 1 else 0))
write_png(SPARK + ".png", 32, 32, particle_picture(32, lambda d: 1 if d < 0.3 else (
    0.6 * (1 - (d - 0.3) / 0.7) ** 2 if d < 1 else 0)))


# --------------------------------------------------------------------------
# object templates


def node(name, components=(), children=None, position=None, rotation=None, scale=None, layer=None):
    n = {"name": name}
    if layer is not None:
        n["layer"] = layer
    if position is not None:
        n["position"] = list(position)
    if rotation is not None:
        n["rotation"] = list(rotation)
    if scale is not None:
        n["scale"] = list(scale)
    n["components"] = list(components)
    if children is not None:
        n["children"] = list(children)
    return n


def mesh(shape, color, lit=True):
    return {"type": "MeshRenderer", "mesh": shape, "material": {"color": list(color), "lit": lit}}


def unlit(color, texture=None):
    m = {"color": list(color), "lit": False}
    if texture:
        m["texture"] = texture
    return m


def particles(picture, **fields):
    """A particle emitter drawing `picture`; unnamed fields keep the engine's defaults."""
    c = {"type": "ParticleEmitter", "castShadows": False}
    c.update(fields)
    c["material"] = unlit((1, 1, 1, 1), picture)
    return c


# UI objects: a centred rectangle on the UI layer.


def rect(size, position=(0, 0), anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": [0.5, 0.5],
            "anchoredPosition": list(position), "sizeDelta": list(size)}


def image(color, sprite=None):
    c = {"type": "Image", "color": list(color), "raycastTarget": False}
    if sprite is not None:
        c["sprite"] = sprite
    return c


def ui_node(name, size, color, sprite=None, position=(0, 0), children=None, extra=()):
    comps = [rect(size, position)]
    if color is not None:
        comps.append(image(color, sprite))
    comps.extend(extra)
    return node(name, comps, children, layer=UI_LAYER)


def animator(clip, length, curves, loop=False):
    """An animator playing one clip from the start every time its object is shown."""
    return {"type": "Animator", "defaultState": clip, "speed": 1,
            "clips": [{"name": clip, "length": length, "loop": loop, "curves": curves}]}


def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": [list(k) for k in keys]}


def r3(v):
    return round(v, 3)


# --------------------------------------------------------------------------
# garage UI effects (pictures from the UI atlas)

FLASH = "UIAtlas/Common/flash"
COIN = "UIAtlas/Common/money"
GARAGE_EFFECTS = [  # name, size, colour, sprite
    ("MoneyEffect_gold", (160, 160), (1, 0.82, 0.2, 0.8), FLASH),
    ("MoneyEffect_diamond", (160, 160), (0.45, 0.8, 1, 0.8), FLASH),
    ("car_compose", (170, 170), (1, 1, 1, 1), FLASH),
    ("car_drop", (140, 140), (1, 1, 1, 1), FLASH),
    ("car_get", (140, 60), (1, 1, 1, 1), "UIAtlas/Garage/new_car"),
] + [("typeBox_%d" % k, (120, 100), (1, 1, 1, 1), "UIAtlas/Garage/box_%d" % k) for k in range(1, 6)]

for name, size, color, sprite in GARAGE_EFFECTS:
    write_json("Prefab/Effect/%s.json" % name, node(name, [rect(size), image(color, sprite)], layer=UI_LAYER))

# The garage preview's exhaust has no look of its own yet.
write_json("Prefab/Effect/car_weiqi.json", node("car_weiqi"))

# Car upgraded: a golden flash that swells and fades.
write_json("Prefab/Effect/car_levelup.json", ui_node(
    "car_levelup", (200, 200), None, children=[
        ui_node("Flash", (200, 200), (1, 0.85, 0.3, 1), FLASH),
        ui_node("Ring", (260, 260), (1, 1, 0.8, 0.6), FLASH),
    ], extra=[animator("levelup", 0.8, [
        curve("Flash", "scale.x", [(0, 0.4), (0.3, 1.2), (0.8, 1.5)]),
        curve("Flash", "scale.y", [(0, 0.4), (0.3, 1.2), (0.8, 1.5)]),
        curve("Flash", "Image.color.a", [(0, 1), (0.3, 0.9), (0.8, 0)]),
        curve("Ring", "scale.x", [(0, 0.2), (0.5, 1.3), (0.8, 1.6)]),
        curve("Ring", "scale.y", [(0, 0.2), (0.5, 1.3), (0.8, 1.6)]),
        curve("Ring", "Image.color.a", [(0, 0.7), (0.8, 0)]),
    ])]))

# Five-fold earnings: coins falling over the screen, again and again while it is shown.
rng = random.Random(2701)
coins, coin_curves = [], []
RAIN_LENGTH = 1.6
for k in range(12):
    x = -300 + 600 * k / 11 + (rng.random() - 0.5) * 30
    start = RAIN_LENGTH * rng.random()
    size = 48 + int(rng.random() * 24)
    name = "Coin_%d" % (k + 1)
    coins.append(ui_node(name, (size, size), (1, 1, 1, 1), COIN, position=(r3(x), 700)))
    # Each coin falls from the top once per clip, starting at its own moment and wrapping
    # round the clip's end: at the clip's start it is already part of the way down.
    top, bottom = 700, -700
    start = r3(max(0.01, start))
    y0 = r3(top + (bottom - top) * (RAIN_LENGTH - start) / RAIN_LENGTH)
    coin_curves.append(curve(name, "RectTransform.anchoredPosition.y",
                             [(0, y0), (r3(start - 0.005), bottom), (start, top), (RAIN_LENGTH, y0)]))
write_json("Prefab/Effect/money_rain.json", ui_node(
    "money_rain", (720, 1400), None, children=coins,
    extra=[animator("rain", RAIN_LENGTH, coin_curves, loop=True)]))

# --------------------------------------------------------------------------
# race effects


def burst(name, color, glow, seed):
    """A pickup collected: sparkles thrown up and out, with a flash at the middle."""
    return node(name, children=[
        node("Sparks", [particles(SPARK, duration=0.3, loop=False, startLifetime=0.55, startSpeed=4.5, startSize=1.0,
                                  endSize=0.2, startColor=list(color) + [1], endColor=list(color) + [0],
                                  rateOverTime=0, burstCount=18, shapeAngle=70, shapeRadius=0.2,
                                  gravityModifier=0.6, maxParticles=40, seed=seed)],
             rotation=(-90, 0, 0)),
        node("Glow", [particles(SPARK, duration=0.3, loop=False, startLifetime=0.3, startSpeed=0, startSize=1.5,
                                endSize=3.5, startColor=list(glow) + [0.8], endColor=list(glow) + [0],
                                rateOverTime=0, burstCount=1, shapeAngle=0, maxParticles=2, seed=seed + 1)]),
    ])


write_json("Prefab/Effect/jinbi_eat.json", burst("jinbi_eat", (1, 0.82, 0.2), (1, 0.95, 0.6), 31))
write_json("Prefab/Effect/zuanshi_eat.json", burst("zuanshi_eat", (0.35, 0.85, 1), (0.75, 0.95, 1), 41))
write_json("Prefab/Effect/kapai_eat.json", burst("kapai_eat", (0.8, 0.45, 1), (0.95, 0.8, 1), 51))

# Wheel trail: a dark tyre mark left on the road under a rear wheel while the car drifts.
write_json("Prefab/Effect/TrialEffect.json", node("TrialEffect", [{
    "type": "TrailRenderer", "castShadows": False, "time": 0.9, "startWidth": 0.28, "endWidth": 0.22,
    "startColor": [0.06, 0.06, 0.07, 0.75], "endColor": [0.06, 0.06, 0.07, 0], "minVertexDistance": 0.25,
    "emitting": True, "material": unlit((1, 1, 1, 1))}]))

# Race exhaust: grey puffs with a short flame, blown along the effect's forward axis (the
# car sets it to the world's +Z, behind a car that starts facing -Z).
write_json("Prefab/Effect/car_weiqi_1.json", node("car_weiqi_1", children=[
    node("Smoke", [particles(PUFF, duration=1, startLifetime=0.45, startSpeed=2.5, startSize=0.3, endSize=0.9,
                             startColor=[0.85, 0.85, 0.85, 0.55], endColor=[0.6, 0.6, 0.62, 0],
                             rateOverTime=28, shapeAngle=12, gravityModifier=-0.05, maxParticles=40, seed=61)]),
    node("Flame", [particles(SPARK, duration=1, startLifetime=0.12, startSpeed=3, startSize=0.4, endSize=0.1,
                             startColor=[1, 0.75, 0.3, 0.9], endColor=[1, 0.25, 0.05, 0], rateOverTime=30,
                             shapeAngle=6, maxParticles=12, seed=62)]),
]))

# Drift smoke from both rear wheels (the effect sits 1.2 behind the car's middle), blown back
# and up, left behind in the world as the car slides on.
write_json("Prefab/Effect/TX_TuoWei_1.json", node("TX_TuoWei_1", children=[
    node(side, [particles(PUFF, duration=1, startLifetime=0.8, startSpeed=1.8, startSize=0.7, endSize=2.4,
                          startColor=[0.93, 0.93, 0.93, 0.6], endColor=[0.82, 0.82, 0.84, 0], rateOverTime=24,
                          shapeAngle=30, shapeRadius=0.15, gravityModifier=-0.03, maxParticles=40, seed=seed)],
         position=(x, 0.15, 0), rotation=(-25, 180, 0))
    for side, x, seed in [("Smoke_L", -0.9, 71), ("Smoke_R", 0.9, 72)]
]))

# Headlight for night tracks: "Light" a point light ahead of the lamp, "ItemLight" the beam,
# "ItemPos" the lamp itself (the car scales it to nothing when the light is off). The beam is a
# stream of soft glows carried along with the car: pictures that face the camera stay in front
# of the road they shine on, where a flat patch on the road would not.
write_json("Prefab/Effect/light_night.json", node("light_night", children=[
    node("Light", [{"type": "Light", "lightType": 2, "color": [1, 0.95, 0.82, 1], "intensity": 3, "range": 14}],
         position=(0, 0.3, 3)),
    node("ItemLight", [particles(PUFF, duration=1, startLifetime=0.5, startSpeed=13, startSize=0.5, endSize=3.2,
                                 startColor=[1, 0.96, 0.78, 0.45], endColor=[1, 0.93, 0.7, 0], rateOverTime=30,
                                 shapeAngle=3, maxParticles=20, worldSpace=False, seed=81)],
         rotation=(4, 0, 0)),
    node("ItemPos", children=[
        node("Lamp", [mesh("Box", (1, 1, 0.88, 1), lit=False)], scale=(0.36, 0.16, 0.05)),
    ]),
]))

# Finish-line bursts, shown on the victory page for two seconds.


def star_curves(name, angle, distance, delay, length):
    dx, dy = math.cos(angle) * distance, math.sin(angle) * distance
    return [
        curve(name, "RectTransform.anchoredPosition.x", [(0, 0), (delay, 0), (length, r3(dx))]),
        curve(name, "RectTransform.anchoredPosition.y", [(0, 0), (delay, 0), (length, r3(dy))]),
        curve(name, "Image.color.a", [(0, 0), (delay, 1), (length * 0.7, 1), (length, 0)]),
    ]


STAR_COLORS = [(1, 0.85, 0.25, 1), (1, 0.5, 0.3, 1), (0.5, 0.85, 1, 1), (0.7, 1, 0.5, 1)]
stars, star_anim = [], []
for k in range(12):
    name = "Star_%d" % (k + 1)
    stars.append(ui_node(name, (56, 56), STAR_COLORS[k % 4], FLASH))
    star_anim += star_curves(name, 2 * math.pi * k / 12, 260 + 60 * (k % 3), 0.1 + 0.03 * (k % 3), 1.4)
write_json("Prefab/Effect/TX_ZhongDian_1.json", ui_node(
    "TX_ZhongDian_1", (0, 0), None, children=[ui_node("Flash", (520, 520), (1, 0.92, 0.5, 1), FLASH)] + stars,
    extra=[animator("burst", 1.6, [
        curve("Flash", "scale.x", [(0, 0.2), (0.25, 1.1), (0.9, 1.4)]),
        curve("Flash", "scale.y", [(0, 0.2), (0.25, 1.1), (0.9, 1.4)]),
        curve("Flash", "Image.color.a", [(0, 1), (0.25, 0.85), (0.9, 0)]),
    ] + star_anim)]))

rng = random.Random(4109)
CONFETTI_COLORS = [(1, 0.3, 0.35, 1), (1, 0.8, 0.2, 1), (0.3, 0.8, 1, 1), (0.5, 1, 0.45, 1), (0.9, 0.45, 1, 1)]
confetti, confetti_anim = [], []
for k in range(24):
    name = "Piece_%d" % (k + 1)
    x0 = -340 + 680 * rng.random()
    drift = (rng.random() - 0.5) * 160
    delay = 0.5 * rng.random()
    fall = 1.3 + 0.5 * rng.random()
    flip = 0.25 + 0.2 * rng.random()
    confetti.append(ui_node(name, (18, 30), CONFETTI_COLORS[k % len(CONFETTI_COLORS)], position=(r3(x0), 720)))
    end = r3(delay + fall)
    confetti_anim += [
        curve(name, "RectTransform.anchoredPosition.y", [(0, 720), (r3(delay), 720), (end, -720)]),
        curve(name, "RectTransform.anchoredPosition.x", [(0, r3(x0)), (r3(delay), r3(x0)), (end, r3(x0 + drift))]),
        # turning over as it falls: the piece narrows and widens
        curve(name, "scale.x", [(r3(t * flip), 1 if t % 2 == 0 else 0.15) for t in range(int(2.4 / flip) + 1)]),
    ]
write_json("Prefab/Effect/TX_ZhongDian_2.json", ui_node(
    "TX_ZhongDian_2", (0, 0), None, children=confetti, extra=[animator("confetti", 2.4, confetti_anim)]))

# --------------------------------------------------------------------------
# cars
#
# Every car faces +Z with its middle on the origin and its wheels on the ground (y 0); the race
# wraps a 1.8 x 1 x 4 box round it, so each body keeps to about that footprint. A body is built
# of lofts: cross-sections from the nose to the tail, each a trapezoid (bottom and top height,
# half-widths at the bottom and the top), joined by flat faces. No vertex is shared between
# faces, so each face is lit as one flat panel. Bottoms are left out: no camera looks from below.
# The level picks the body kind (five levels each), the paint and the details: a two-tone roof,
# stripes, side skirts and a rear wing come in that order within a kind, and the wheels grow.

CAR_KINDS = ["hatch", "sedan", "pickup", "coupe", "muscle", "sports", "super", "hyper"]
GLASS = (0.27, 0.37, 0.49, 1)
TYRE = (0.09, 0.09, 0.1, 1)
TRIM = (0.12, 0.12, 0.14, 1)
RIM = (0.78, 0.8, 0.84, 1)
GOLD = (0.95, 0.76, 0.3, 1)
HEADLIGHT = (1, 0.97, 0.82, 1)
TAILLIGHT = (0.9, 0.12, 0.1, 1)


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def _newell(pts):
    """The area vector of a planar polygon (for a triangle a, b, c: (b - a) x (c - a))."""
    n = [0.0, 0.0, 0.0]
    for i, p in enumerate(pts):
        q = pts[(i + 1) % len(pts)]
        n[0] += (p[1] - q[1]) * (p[2] + q[2])
        n[1] += (p[2] - q[2]) * (p[0] + q[0])
        n[2] += (p[0] - q[0]) * (p[1] + q[1])
    return n


class MeshBuilder:
    def __init__(self):
        self.verts, self.tris = [], []

    def face(self, pts, outward):
        """A flat convex polygon, wound so that its drawn side faces `outward`."""
        clean = []
        for p in pts:
            if not clean or max(abs(a - b) for a, b in zip(p, clean[-1])) > 1e-6:
                clean.append(p)
        while len(clean) > 1 and max(abs(a - b) for a, b in zip(clean[0], clean[-1])) < 1e-6:
            clean.pop()
        if len(clean) < 3:
            return
        n = _newell(clean)
        if _dot(n, n) < 1e-10:
            return
        # Newell's vector is the cross product the engine takes for the drawn side's normal
        if _dot(n, outward) < 0:
            clean.reverse()
        base = len(self.verts)
        self.verts += clean
        for k in range(1, len(clean) - 1):
            self.tris += [base, base + k, base + k + 1]

    def loft(self, sections, caps=True):
        """Sections (z, y0, y1, hw0, hw1) from the nose to the tail."""
        for a, b in zip(sections, sections[1:]):
            za, ya0, ya1, wa0, wa1 = a
            zb, yb0, yb1, wb0, wb1 = b
            mid = (0, (ya0 + ya1 + yb0 + yb1) / 4, (za + zb) / 2)
            top = [(-wa1, ya1, za), (wa1, ya1, za), (wb1, yb1, zb), (-wb1, yb1, zb)]
            c = [sum(p[k] for p in top) / 4 for k in range(3)]
            self.face(top, _sub(c, mid))
            for s in (1, -1):
                self.face([(s * wa0, ya0, za), (s * wa1, ya1, za), (s * wb1, yb1, zb), (s * wb0, yb0, zb)],
                          (s, 0, 0))
        if caps:
            for (z, y0, y1, w0, w1), d in ((sections[0], 1), (sections[-1], -1)):
                self.face([(-w0, y0, z), (w0, y0, z), (w1, y1, z), (-w1, y1, z)], (0, 0, d))
        return self

    def block(self, x0, x1, y0, y1, z0, z1, skip=("bottom",)):
        """An axis-aligned box from its bounds (the bottom left out unless asked)."""
        sides = {
            "top": ([(x0, y1, z0), (x1, y1, z0), (x1, y1, z1), (x0, y1, z1)], (0, 1, 0)),
            "bottom": ([(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)], (0, -1, 0)),
            "left": ([(x0, y0, z0), (x0, y1, z0), (x0, y1, z1), (x0, y0, z1)], (-1, 0, 0)),
            "right": ([(x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)], (1, 0, 0)),
            "front": ([(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)], (0, 0, 1)),
            "back": ([(x0, y0, z0), (x1, y0, z0), (x1, y1, z0), (x0, y1, z0)], (0, 0, -1)),
        }
        for name, (pts, out) in sides.items():
            if name not in skip:
                self.face(pts, out)
        return self

    def mirrored_block(self, x0, x1, y0, y1, z0, z1, skip=("bottom",)):
        """The box and its mirror image across x = 0."""
        self.block(x0, x1, y0, y1, z0, z1, skip)
        return self.block(-x1, -x0, y0, y1, z0, z1, skip)

    def renderer(self, color, lit=True):
        return {"type": "MeshRenderer", "vertices": [[r3(c) for c in p] for p in self.verts],
                "triangles": list(self.tris), "material": {"color": [r3(c) for c in color], "lit": lit}}


def wheel_parts(radius, half_width, rim_color, sides=10):
    """A tyre (a prism about the x axis) with a rim disc on its +x face only: the wheels stand
    in the race's rest pose, each with its +x face outward, and no face looks into the body
    (the renderer sorts faces far to near, so a hidden inner face could show through)."""
    ring = [(math.cos(2 * math.pi * (k + 0.5) / sides), math.sin(2 * math.pi * (k + 0.5) / sides))
            for k in range(sides)]
    tyre = MeshBuilder()
    for (c0, s0), (c1, s1) in zip(ring, ring[1:] + ring[:1]):
        pts = [(-half_width, radius * s0, radius * c0), (half_width, radius * s0, radius * c0),
               (half_width, radius * s1, radius * c1), (-half_width, radius * s1, radius * c1)]
        tyre.face(pts, (0, (s0 + s1) / 2, (c0 + c1) / 2))
    tyre.face([(half_width, radius * s, radius * c) for c, s in ring], (1, 0, 0))
    rim = MeshBuilder()
    rim.face([(half_width + 0.004, 0.62 * radius * s, 0.62 * radius * c) for c, s in ring], (1, 0, 0))
    return [node("Tyre", [tyre.renderer(TYRE)]), node("Rim", [rim.renderer(rim_color)])]


def paint_of(index):
    """A paint per level: hues a golden step apart, so that neighbours never look alike; the
    higher levels richer and deeper."""
    hue = (0.03 + index * 0.618034) % 1.0
    sat = 0.55 + 0.35 * min(1.0, (index - 1) / 25)
    val = 0.92 - 0.12 * ((index - 1) % 3) / 2
    return tuple(colorsys.hsv_to_rgb(hue, sat, val)) + (1,)


def shade(color, k):
    return tuple(min(1.0, c * k) for c in color[:3]) + (1,)


# body shapes: half length, half width (the wheels stand out beside it), ride height, nose and tail tops, belt (the body's top at
# the glass), windscreen base and top, roof end and rear glass base, roof height, glass
# half-widths at the belt and the roof
SHAPES = {
    "hatch": dict(L=1.72, W=0.76, ride=0.26, nose=0.62, tail=0.78, belt=0.8, wsb=0.75, wst=0.05, roofEnd=-1.3,
                  rearBase=-1.62, roof=1.3, gw0=0.72, gw1=0.6),
    "sedan": dict(L=2.0, W=0.77, ride=0.26, nose=0.64, tail=0.76, belt=0.8, wsb=0.85, wst=0.15, roofEnd=-0.75,
                  rearBase=-1.3, roof=1.24, gw0=0.73, gw1=0.6),
    "pickup": dict(L=2.05, W=0.78, ride=0.42, nose=0.9, tail=0.92, belt=0.98, wsb=0.95, wst=0.55, roofEnd=-0.25,
                   rearBase=-0.3, roof=1.42, gw0=0.74, gw1=0.64),
    "coupe": dict(L=2.0, W=0.76, ride=0.24, nose=0.58, tail=0.7, belt=0.74, wsb=0.75, wst=0.0, roofEnd=-0.65,
                  rearBase=-1.5, roof=1.1, gw0=0.72, gw1=0.56),
    "muscle": dict(L=2.05, W=0.78, ride=0.24, nose=0.66, tail=0.72, belt=0.76, wsb=0.55, wst=-0.15,
                   roofEnd=-0.8, rearBase=-1.35, roof=1.12, gw0=0.73, gw1=0.6),
    "sports": dict(L=2.0, W=0.77, ride=0.2, nose=0.5, tail=0.66, belt=0.68, wsb=0.7, wst=0.0, roofEnd=-0.55,
                   rearBase=-1.55, roof=1.02, gw0=0.72, gw1=0.52),
    "super": dict(L=2.05, W=0.78, ride=0.18, nose=0.42, tail=0.7, belt=0.62, wsb=0.9, wst=0.25, roofEnd=-0.45,
                  rearBase=-1.6, roof=0.95, gw0=0.7, gw1=0.48),
    "hyper": dict(L=2.1, W=0.78, ride=0.16, nose=0.36, tail=0.66, belt=0.58, wsb=1.05, wst=0.35, roofEnd=-0.3,
                  rearBase=-1.75, roof=0.9, gw0=0.66, gw1=0.44),
}


def body_sections(s):
    L, W, ride = s["L"], s["W"], s["ride"]
    lower = [
        (L, ride + 0.08, s["nose"] - 0.05, W - 0.1, W - 0.12),
        (L - 0.16, ride, s["nose"], W, W - 0.03),
        (s["wsb"], ride, s["belt"], W, W - 0.03),
        (s["rearBase"], ride, s["belt"], W, W - 0.03),
        (-L + 0.16, ride, s["tail"], W, W - 0.03),
        (-L, ride + 0.08, s["tail"] - 0.05, W - 0.1, W - 0.12),
    ]
    return lower


def cabin_sections(s):
    belt, roof = s["belt"], s["roof"]
    return [
        (s["wsb"], belt, belt, s["gw0"], s["gw0"]),
        (s["wst"], belt, roof, s["gw0"], s["gw1"]),
        (s["roofEnd"], belt, roof, s["gw0"], s["gw1"]),
        (s["rearBase"], belt, belt, s["gw0"], s["gw0"]),
    ]


def top_at(sections, z):
    """The height and half-width of a loft's top at z."""
    for a, b in zip(sections, sections[1:]):
        if b[0] <= z <= a[0]:
            t = (z - a[0]) / (b[0] - a[0]) if a[0] != b[0] else 0
            return a[2] + (b[2] - a[2]) * t, a[4] + (b[4] - a[4]) * t
    return sections[-1][2], sections[-1][4]


def strip_over(sections, zs, x0, x1, lift=0.012):
    """A flat band from x0 to x1 laid over a loft's top at the given z stations."""
    m = MeshBuilder()
    for za, zb in zip(zs, zs[1:]):
        ya, _ = top_at(sections, za)
        yb, _ = top_at(sections, zb)
        m.face([(x0, ya + lift, za), (x1, ya + lift, za), (x1, yb + lift, zb), (x0, yb + lift, zb)], (0, 1, 0))
    return m


def car(index):
    kind_no, step = (index - 1) // 5, (index - 1) % 5
    kind = CAR_KINDS[kind_no]
    s = dict(SHAPES[kind])
    s["L"] += 0.01 * step
    paint = paint_of(index)
    dark = shade(paint, 0.55)
    top_tier = kind == "hyper"
    trim = GOLD if top_tier else TRIM
    L, W, ride = s["L"], s["W"], s["ride"]
    lower = body_sections(s)
    cabin = cabin_sections(s)
    children = [
        node("Body", [MeshBuilder().loft(lower).renderer(paint)]),
        node("Glass", [MeshBuilder().loft(cabin).renderer(GLASS)]),
    ]
    # the roof panel: paint, or a contrasting colour from the second level of a kind on
    roof_color = paint if step < 1 else ((0.95, 0.95, 0.95, 1) if sum(paint[:3]) < 1.6 else (0.1, 0.1, 0.12, 1))
    r_front, r_back = s["wst"] - 0.05, s["roofEnd"] + 0.05
    roof = MeshBuilder().loft([(r_front, s["roof"], s["roof"] + 0.035, s["gw1"] - 0.02, s["gw1"] - 0.04),
                               (r_back, s["roof"], s["roof"] + 0.035, s["gw1"] - 0.02, s["gw1"] - 0.04)])
    children.append(node("Roof", [roof.renderer(roof_color)]))
    # pillars between the windscreen and the side glass, in the body's colour
    pillar = MeshBuilder()
    for sx in (1, -1):
        pts = [(sx * (s["gw0"] + 0.006), s["belt"], s["wsb"] - 0.02),
               (sx * (s["gw1"] + 0.006), s["roof"], s["wst"] + 0.02),
               (sx * (s["gw1"] + 0.006), s["roof"], s["wst"] - 0.1),
               (sx * (s["gw0"] + 0.006), s["belt"], s["wsb"] - 0.14)]
        pillar.face(pts, (sx, 0.2, 0))
    children.append(node("Pillars", [pillar.renderer(paint)]))

    if kind == "pickup":
        # the load bed behind the cab: a dark floor with the body's rails round it
        bed = MeshBuilder().block(-W + 0.1, W - 0.1, s["tail"] - 0.02, s["tail"] + 0.002, -L + 0.1, s["rearBase"] - 0.08,
                                  skip=("bottom", "left", "right", "front", "back"))
        children.append(node("Bed", [bed.renderer(TRIM)]))
        rails = MeshBuilder().mirrored_block(W - 0.1, W, s["tail"], s["tail"] + 0.12, -L + 0.02, s["rearBase"])
        rails.block(-W + 0.02, W - 0.02, s["tail"], s["tail"] + 0.12, -L + 0.02, -L + 0.1)
        children.append(node("BedRails", [rails.renderer(paint)]))

    # grille and lamps
    grille = MeshBuilder().block(-W * 0.45, W * 0.45, ride + 0.1, s["nose"] - 0.14, L, L + 0.008,
                                 skip=("bottom", "back", "left", "right", "top"))
    children.append(node("Grille", [grille.renderer(trim if top_tier else TRIM)]))
    lamp_y = s["nose"] - 0.11
    lamps = MeshBuilder().mirrored_block(W - 0.32, W - 0.08, lamp_y - 0.06, lamp_y + 0.04, L, L + 0.012,
                                         skip=("bottom", "back", "top", "left", "right"))
    children.append(node("Headlights", [lamps.renderer(HEADLIGHT, lit=False)]))
    tail_y = s["tail"] - 0.1
    tails = MeshBuilder().mirrored_block(W - 0.34, W - 0.08, tail_y - 0.06, tail_y + 0.04, -L - 0.012, -L,
                                         skip=("bottom", "front", "top", "left", "right"))
    children.append(node("Taillights", [tails.renderer(TAILLIGHT, lit=False)]))
    bumper = MeshBuilder().block(-W + 0.06, W - 0.06, ride, ride + 0.1, L - 0.05, L + 0.03, skip=("bottom", "back"))
    bumper.block(-W + 0.06, W - 0.06, ride, ride + 0.1, -L - 0.03, -L + 0.05, skip=("bottom", "front"))
    children.append(node("Bumpers", [bumper.renderer(TRIM)]))

    # details by level
    wf, wb = L * 0.64, -L * 0.62
    if step >= 2 or kind in ("muscle", "hyper"):
        zs = [L - 0.16, s["wsb"], s["rearBase"], -L + 0.16]
        band = strip_over(lower, zs, 0.1, 0.26)
        for part in strip_over(lower, zs, -0.26, -0.1), strip_over(cabin, [s["wst"], s["roofEnd"]], -0.26, -0.1,
                                                                      lift=0.05), \
                strip_over(cabin, [s["wst"], s["roofEnd"]], 0.1, 0.26, lift=0.05):
            base = len(band.verts)
            band.verts += part.verts
            band.tris += [t + base for t in part.tris]
        stripe = GOLD if top_tier else ((0.97, 0.97, 0.97, 1) if sum(paint[:3]) < 2.0 else (0.1, 0.1, 0.12, 1))
        children.append(node("Stripes", [band.renderer(stripe)]))
    if step >= 3 or kind_no >= 6:
        skirt = MeshBuilder().mirrored_block(W - 0.02, W + 0.04, ride - 0.06, ride + 0.08, wb + 0.45, wf - 0.45,
                                             skip=("bottom", "back", "front"))
        children.append(node("SideSkirts", [skirt.renderer(trim)]))
    if kind == "muscle":
        scoop = MeshBuilder().block(-0.22, 0.22, 0, 0.08, 0.2, 0.8, skip=("bottom", "back"))
        hy, _ = top_at(lower, 1.1)
        children.append(node("HoodScoop", [scoop.renderer(TRIM)], position=(0, r3(hy - 0.01), 0.5)))
    if step >= 4 or kind_no >= 5:
        big = kind_no >= 6
        post_h = 0.22 if big else 0.12
        wing_w = W - 0.04 if big else W - 0.14
        z0 = -L + 0.04
        wing = MeshBuilder().block(-wing_w, wing_w, s["tail"] + post_h, s["tail"] + post_h + 0.05, z0, z0 + 0.38)
        if big:  # end plates
            wing.mirrored_block(wing_w - 0.03, wing_w + 0.01, s["tail"] + post_h - 0.1, s["tail"] + post_h + 0.12,
                                z0 - 0.02, z0 + 0.42, skip=("bottom",))
        posts = MeshBuilder().mirrored_block(wing_w * 0.55 - 0.03, wing_w * 0.55 + 0.03, s["tail"] - 0.02,
                                             s["tail"] + post_h, z0 + 0.12, z0 + 0.24)
        children.append(node("Spoiler", [wing.renderer(dark if not top_tier else trim)]))
        children.append(node("SpoilerPosts", [posts.renderer(TRIM)]))
    if kind_no >= 6:  # side intakes ahead of the rear wheels
        intake = MeshBuilder()
        for sx in (1, -1):
            intake.face([(sx * (W + 0.004), ride + 0.1, wb + 0.75), (sx * (W + 0.004), s["belt"] - 0.12, wb + 0.55),
                         (sx * (W + 0.004), s["belt"] - 0.12, wb + 0.2), (sx * (W + 0.004), ride + 0.1, wb + 0.45)],
                        (sx, 0, 0))
        children.append(node("Intakes", [intake.renderer(TRIM)]))

    # wheels grow with the level; from the coupes on they are wider. Each stands in the race's
    # rest pose (the race turns the wheels to it anyway) and has a fender over it.
    radius = r3(0.31 + 0.1 * (index - 1) / (CAR_COUNT - 1))
    half_width = 0.12 if kind_no < 3 else 0.14
    rim = GOLD if top_tier else (RIM if kind_no < 4 else (0.3, 0.3, 0.34, 1) if step % 2 else RIM)
    wx = r3(W + half_width - 0.05)
    fenders = MeshBuilder()
    for z in (wf, wb):
        # a flat arch over the tyre, never above the body's top beside it
        y = min(2 * radius + 0.09, top_at(lower, z - radius)[0] - 0.03, top_at(lower, z + radius)[0] - 0.03)
        for x0, x1, inner in ((W - 0.01, wx + half_width + 0.02, "left"), (-wx - half_width - 0.02, -W + 0.01, "right")):
            fenders.block(x0, x1, y - 0.06, y, z - radius - 0.1, z + radius + 0.1, skip=("bottom", inner))
    children.append(node("Fenders", [fenders.renderer(paint)]))
    for name, x, z, rest in [("Wheel_FL", -wx, wf, (-90, 180, 0)), ("Wheel_FR", wx, wf, (90, 0, 0)),
                             ("Wheel_BL", -wx, wb, (-90, 180, 0)), ("Wheel_BR", wx, wb, (90, 0, 0))]:
        children.append(node(name, children=wheel_parts(radius, half_width, rim),
                             position=(r3(x), radius, r3(z)), rotation=rest))
    # where the rear tyres touch the road: the wheel trails hang here, not on the spinning wheels
    children += [node("Wheel_BL_R", position=(r3(-wx), 0.02, r3(wb))),
                 node("Wheel_BR_L", position=(r3(wx), 0.02, r3(wb)))]
    lx = r3(W - 0.22)
    children += [
        node("Light_R", position=(lx, r3(lamp_y), r3(L))),
        node("Light_L", position=(-lx, r3(lamp_y), r3(L))),
        node("Light_R_back", position=(lx, r3(tail_y), r3(-L))),
        node("Light_L_back", position=(-lx, r3(tail_y), r3(-L))),
        node("texiaoguadian", position=(0.4, r3(ride + 0.06), r3(-L - 0.05))),
    ]
    return node("car_%02d" % index, children=children)


def write_compact_json(rel, obj):
    """JSON with every list of plain numbers on one line (the car meshes are long)."""
    text = json.dumps(obj, indent=1, ensure_ascii=False)
    text = re.sub(r"\[\s*(-?[0-9.e-]+(?:,\s*-?[0-9.e-]+)*)\s*\]",
                  lambda m: "[" + ", ".join(v.strip() for v in m.group(1).split(",")) + "]", text)
    with open(out_path(rel), "w", encoding="utf-8", newline="\n") as f:
        f.write(text + "\n")


for i in range(1, CAR_COUNT + 1):
    write_compact_json("Prefab/Car/car_%02d.json" % i, car(i))

# The preview car's lamps as it turns: a glow that swells, stays and shrinks away on the
# headlights while the car faces the camera, and the same in red on the rear lamps. Each glow is
# a bright disc on a faint halo just off the lamp, facing out of it, so that the body hides it
# once the lamp turns away.


def glow_disc(radius, facing, color, lift, sides=8):
    m = MeshBuilder()
    m.face([(radius * math.cos(2 * math.pi * k / sides), radius * math.sin(2 * math.pi * k / sides),
             facing * lift) for k in range(sides)], (0, 0, facing))
    return m.renderer(color, lit=False)


LAMP_GLOWS = {"": ((1, 0.95, 0.75), 1), "back_": ((1, 0.2, 0.14), -1)}
for prefix, (glow, facing) in LAMP_GLOWS.items():
    discs = [node("Halo", [glow_disc(0.3, facing, glow + (0.3,), 0.02)]),
             node("Core", [glow_disc(0.13, facing, glow + (0.9,), 0.03)])]
    for phase, keys in [("start", [(0, 0.2), (1, 1)]), ("loop", None), ("end", [(0, 1), (1, 0)])]:
        name = "car_light_%s%s" % (prefix, phase)
        comps = []
        if keys:
            comps = [animator(phase, 1, [curve("", "scale.x", keys), curve("", "scale.y", keys)])]
        write_json("Prefab/Effect/%s.json" % name, node(name, comps, children=discs))

# The marker over the player's car in match races: a turning green arrow pointing down at it.
ARROW = {"vertices": [[0, 0, 0], [-0.35, 0.7, -0.35], [0.35, 0.7, -0.35], [0.35, 0.7, 0.35], [-0.35, 0.7, 0.35]],
         "triangles": [0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 1, 4, 3, 1, 3, 2]}
write_json("Prefab/CarHeadInfo/CarHeadInfo.json", node("CarHeadInfo", children=[
    node("Arrow", [dict({"type": "MeshRenderer", "castShadows": False,
                         "material": {"color": [0.35, 1, 0.45, 1], "lit": False}}, **ARROW),
                   animator("spin", 2, [curve("", "rotation.y", [(0, 0), (2, 360)]),
                                        curve("", "position.y", [(0, 3.0), (1, 3.3), (2, 3.0)])], loop=True)],
         position=(0, 3.0, 0)),
]))

print("wrote %d files under %s" % (len(written), OUT))
