#!/usr/bin/env python3
"""Writes the road-piece templates under assets/Prefab/Road/.

Pieces: the plain piece "lu01", the Forward pieces "lu02".."lu07", the Right
pieces "lu02_r".."lu07_r", the finish "zhongdian" and the debug ground plane
"SceneBottom". Each is an object-tree template (JSON) of the engine.

How the track builder uses a road piece: it leaves the piece's own rotation
alone, moves the piece to the grid's corner with the largest X and Z and sets
its local scale to (scaleZ, 1, scaleX), which is (length, 1, width) / 12 on a
Forward grid and (width, 1, length) / 12 on a Right grid. So every road piece
is modelled as a 12 x 12 slab over local X 0..12 and Z -12..0 with its top at
Y 0, turned by 90 degrees about Y (local +X runs along world -Z, local +Z along
world +X); then the slab covers exactly the grid on both kinds of grid.
Driving runs along local +X on a Forward piece and along local -Z on a Right
piece. The uvs are u = x / 12 and v = (z + 12) / 12, which with the builder's
texture offset and scale give a road texture laid out in world space, one
repeat per 12 units (u along -Z, v along +X).

The box collider is on the root (the builder names the root after the grid and
puts it on the layer "Road"). Obstacles are children on layer 2, named with
letters (never numbers: a car reads the number of the piece it left from the
name of the object), standing on the outer edge of the piece, the side a turn
never leaves the piece by: the left edge (+X) of a Forward piece and the right
edge (+Z) of a Right piece.

The finish piece is not scaled: a 20 x 20 floor over local X 0..20 and
Z -20..0, its collider on the root on layer 10 (the finish line); the builder
turns it by 0 or 90 degrees so that a car arrives across its local Z = 0 edge
and runs on along local -Z, the negated forward axis of the root.

Output is deterministic. Usage: scripts/gen_road.py [output folder]
(default: assets/Prefab/Road next to scripts/).
"""

import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets", "Prefab", "Road")

PIECE = 12.0  # model size of a road piece (the "gridres" stand length and width)
FINISH = 20.0  # size of the finish floor (the final grid's width and length)
SLAB_DEPTH = 1.0  # thickness of the floor slabs and their colliders
OBSTACLE_LAYER = 2
FINISH_LAYER = 10
QUARTER_TURN = [0, 90, 0]


def num(v):
    """A JSON number: whole values as integers, others rounded to 6 places."""
    r = round(float(v), 6)
    if r == int(r):
        return int(r)
    return r


def vec(*values):
    return [num(v) for v in values]


def slab_mesh(size, depth, top_bands=None):
    """A slab over X 0..size, Z -size..0, top at Y 0: the top (as the bands of Z given, all of it
    by default) and the four sides."""
    verts, norms, uvs, tris = [], [], [], []

    def uv_of(x, z):
        return (x / size, (z + size) / size)

    def quad(corners, normal):
        # corners listed clockwise as seen from the front (the engine's front faces)
        base = len(verts)
        for x, y, z in corners:
            verts.append(vec(x, y, z))
            norms.append(vec(*normal))
            uvs.append(vec(*uv_of(x, z)))
        tris.extend([base, base + 1, base + 2, base, base + 2, base + 3])

    s, d = size, -depth
    for z0, z1 in top_bands or [(-s, 0)]:
        quad([(0, 0, z0), (0, 0, z1), (s, 0, z1), (s, 0, z0)], (0, 1, 0))  # top
    quad([(0, d, -s), (0, 0, -s), (s, 0, -s), (s, d, -s)], (0, 0, -1))  # -Z side
    quad([(s, d, 0), (s, 0, 0), (0, 0, 0), (0, d, 0)], (0, 0, 1))  # +Z side
    quad([(0, d, 0), (0, 0, 0), (0, 0, -s), (0, d, -s)], (-1, 0, 0))  # -X side
    quad([(s, d, -s), (s, 0, -s), (s, 0, 0), (s, d, 0)], (1, 0, 0))  # +X side
    return {"vertices": verts, "normals": norms, "uv": uvs, "triangles": tris}


def mesh_renderer(color, mesh=None):
    r = {"type": "MeshRenderer", "material": {"color": vec(*color), "lit": True}}
    if mesh is None:
        r["mesh"] = "Box"
    else:
        r.update(mesh)
    return r


def box_collider(center, size):
    return {"type": "BoxCollider", "center": vec(*center), "size": vec(*size)}


def box(name, center, size, color, layer=0, collider=False):
    """A child drawn as a box of `size` around `center` (its collider the same box)."""
    node = {"name": name}
    if layer:
        node["layer"] = layer
    node["position"] = vec(*center)
    node["scale"] = vec(*size)
    comps = [mesh_renderer(color)]
    if collider:
        comps.append(box_collider((0, 0, 0), (1, 1, 1)))
    node["components"] = comps
    return node


ROAD_COLOR = (1, 1, 1, 1)  # the road texture shows as it is

# Obstacle kinds: (length along the road, depth across it, height, colour), model units.
KINDS = {
    "post": (0.4, 0.5, 0.9, (1.0, 0.45, 0.1, 1)),
    "cone": (0.35, 0.35, 0.6, (1.0, 0.3, 0.15, 1)),
    "kerb": (3.6, 0.4, 0.3, (0.85, 0.15, 0.15, 1)),
    "barrier": (1.2, 0.4, 0.7, (1.0, 0.8, 0.1, 1)),
}

# Obstacles per piece design: (fraction of the length from the piece's start, kind).
DESIGNS = {
    "02": [(0.5, "post")],
    "03": [(0.3, "post"), (0.7, "post")],
    "04": [(0.5, "kerb")],
    "05": [(0.25, "cone"), (0.5, "cone"), (0.75, "cone")],
    "06": [(0.4, "barrier"), (0.6, "barrier")],
    "07": [(0.2, "post"), (0.5, "kerb"), (0.8, "post")],
}

LETTERS = "ABCDEFGHIJ"


def obstacle(index, t, kind, right):
    along, depth, height, color = KINDS[kind]
    name = "Obstacle_" + LETTERS[index]
    if right:
        # a Right piece runs along local -Z; its outer (+Z world) edge is local X = 0
        center = (depth / 2, height / 2, -PIECE * t)
        size = (depth, height, along)
    else:
        # a Forward piece runs along local +X; its outer (+X world) edge is local Z = 0
        center = (PIECE * t, height / 2, -depth / 2)
        size = (along, height, depth)
    return box(name, center, size, color, layer=OBSTACLE_LAYER, collider=True)


def road_piece(name, design, right):
    node = {
        "name": name,
        "rotation": QUARTER_TURN,
        "components": [
            box_collider((PIECE / 2, -SLAB_DEPTH / 2, -PIECE / 2), (PIECE, SLAB_DEPTH, PIECE)),
            mesh_renderer(ROAD_COLOR, slab_mesh(PIECE, SLAB_DEPTH)),
        ],
    }
    children = [obstacle(i, t, kind, right) for i, (t, kind) in enumerate(design)]
    if children:
        node["children"] = children
    return node


def cells_mesh(cells):
    """Squares of the top plane (Y 0), each given as (x0, z0, x1, z1)."""
    verts, norms, uvs, tris = [], [], [], []
    for x0, z0, x1, z1 in cells:
        base = len(verts)
        for x, z, u, v in ((x0, z0, 0, 0), (x0, z1, 0, 1), (x1, z1, 1, 1), (x1, z0, 1, 0)):
            verts.append(vec(x, 0, z))
            norms.append(vec(0, 1, 0))
            uvs.append(vec(u, v))
        tris.extend([base, base + 1, base + 2, base, base + 2, base + 3])
    return {"vertices": verts, "normals": norms, "uv": uvs, "triangles": tris}


def finish_piece():
    # The floor's top leaves out the band of the chequered line near the arrival edge, which the
    # line's squares fill side by side (the software renderer has no depth buffer, so no surface
    # lies over another).
    line_z0, line_z1 = -2.5, -0.5
    rows, columns = 2, int(FINISH)
    cell = (line_z1 - line_z0) / rows
    squares = {0: [], 1: []}
    for r in range(rows):
        for c in range(columns):
            z0 = line_z0 + r * cell
            squares[(r + c) % 2].append((float(c), z0, float(c + 1), z0 + cell))
    gate_z = -1.5
    post_h = 5.0
    floor = slab_mesh(FINISH, SLAB_DEPTH, top_bands=[(-FINISH, line_z0), (line_z1, 0)])
    return {
        "name": "zhongdian",
        "layer": FINISH_LAYER,
        "components": [
            box_collider((FINISH / 2, -SLAB_DEPTH / 2, -FINISH / 2), (FINISH, SLAB_DEPTH, FINISH)),
            mesh_renderer((0.55, 0.55, 0.58, 1), floor),
        ],
        "children": [
            {"name": "LineWhite", "components": [mesh_renderer((0.95, 0.95, 0.95, 1), cells_mesh(squares[1]))]},
            {"name": "LineBlack", "components": [mesh_renderer((0.08, 0.08, 0.08, 1), cells_mesh(squares[0]))]},
            box("PostLeft", (0.4, post_h / 2, gate_z), (0.5, post_h, 0.5), (0.9, 0.9, 0.9, 1)),
            box("PostRight", (FINISH - 0.4, post_h / 2, gate_z), (0.5, post_h, 0.5), (0.9, 0.9, 0.9, 1)),
            box("Banner", (FINISH / 2, post_h + 0.5, gate_z), (FINISH, 1.0, 0.2), (0.85, 0.1, 0.1, 1)),
        ],
    }


def scene_bottom():
    # A unit box around its origin, flattened; the race mode and the level preview scale it and
    # colour it with the ground colour (alpha 0), so its material is drawn opaque.
    renderer = mesh_renderer((1, 1, 1, 1))
    renderer["material"]["opaque"] = True
    return {
        "name": "SceneBottom",
        "scale": vec(1, 0.05, 1),
        "components": [
            box_collider((0, 0, 0), (1, 1, 1)),
            renderer,
        ],
    }


def templates():
    out = {"lu01": road_piece("lu01", [], right=False)}
    for k in sorted(DESIGNS):
        out["lu" + k] = road_piece("lu" + k, DESIGNS[k], right=False)
        out["lu" + k + "_r"] = road_piece("lu" + k + "_r", DESIGNS[k], right=True)
    out["zhongdian"] = finish_piece()
    out["SceneBottom"] = scene_bottom()
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, tree in sorted(templates().items()):
        path = os.path.join(OUT, name + ".json")
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(json.dumps(tree, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
