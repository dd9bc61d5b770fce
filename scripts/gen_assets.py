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
  "texiaoguadian". No car has a physics body: the race adds its own.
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

# The garage preview's exhaust and light effects play on the preview car, which only the
# garage's model camera sees; they have no look of their own yet.
for name in ["car_weiqi", "car_light_start", "car_light_loop", "car_light_end", "car_light_back_start",
             "car_light_back_loop", "car_light_back_end"]:
    write_json("Prefab/Effect/%s.json" % name, node(name))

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

WHEEL = (0.1, 0.1, 0.1, 1)


def car(index):
    body = list(colorsys.hsv_to_rgb((index * 0.137) % 1.0, 0.7, 0.9)) + [1]
    cabin = [c * 0.7 for c in body[:3]] + [1]
    children = [
        node("body", [mesh("Box", body)], position=(0, 0.35, 0), scale=(1.8, 0.5, 4.0)),
        node("cabin", [mesh("Box", cabin)], position=(0, 0.8, -0.3), scale=(1.5, 0.45, 2.0)),
    ]
    for name, x, z in [("Wheel_FL", -0.9, 1.3), ("Wheel_FR", 0.9, 1.3), ("Wheel_BL", -0.9, -1.3),
                       ("Wheel_BR", 0.9, -1.3)]:
        children.append(node(name, [mesh("Box", WHEEL)], position=(x, 0.2, z), scale=(0.3, 0.4, 0.4)))
    # where the rear tyres touch the road: the wheel trails hang here, not on the spinning wheels
    children += [node("Wheel_BL_R", position=(-0.9, 0.02, -1.3)), node("Wheel_BR_L", position=(0.9, 0.02, -1.3))]
    children += [
        node("Light_R", position=(0.6, 0.4, 2.0)),
        node("Light_L", position=(-0.6, 0.4, 2.0)),
        node("Light_R_back", position=(0.6, 0.4, -2.0)),
        node("Light_L_back", position=(-0.6, 0.4, -2.0)),
        node("texiaoguadian", position=(0.4, 0.25, -2.05)),
    ]
    return node("car_%02d" % index, children=children)


for i in range(1, CAR_COUNT + 1):
    write_json("Prefab/Car/car_%02d.json" % i, car(i))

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
