#!/usr/bin/env python3
"""Checks that the committed generated assets are up to date.

Runs every generator scripts/gen_*.py of the source tree, in name order, on a copy of
the tree's scripts/, assets/ and art/ (the picture sources) in a temporary folder, and
compares the copy's assets/ with the committed one afterwards: a file that a generator
writes differently, or writes without it being committed, fails the check, and so does
a generator that fails or writes nothing at all. Each generator runs without arguments
from the copy's root, so it writes where it would in the source tree. PNG pictures also
pass when only their compressed bytes differ (another zlib build) and the header and
pixels are the same.

A generator that exits with code 77 lacks a tool it needs: it is reported as skipped,
and when every generator checked was skipped the check itself exits with 77 (skipped).

Usage: check_generated.py SOURCE_ROOT [--only GEN.py ... | --exclude GEN.py ...]
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

OLD = 946684800  # the time stamp given to every copied file before a generator runs
SKIPPED = 77  # exit code of a generator (and of this check) that lacks a tool


def png_content(data):
    """The header and decompressed image data of a PNG, or None when it is not one."""
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        return None
    pos, header, idat = 8, None, b""
    while pos + 8 <= len(data):
        (n,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    try:
        return header, zlib.decompress(idat)
    except zlib.error:
        return None


def unfilter(header, raw):
    """The pixel rows of an 8-bit, non-interlaced PNG, with the row filters undone."""
    width, height, depth, color = struct.unpack(">IIBB", header[:10])
    channels = {0: 1, 2: 3, 4: 2, 6: 4}.get(color)
    if depth != 8 or channels is None or header[12] != 0:
        return raw  # another layout: compare the filtered data as it is
    bpp, stride = channels, width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            c = prev[x - bpp] if x >= bpp else 0
            b = prev[x]
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + ((a + b) >> 1)) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return b"".join(rows)


def same_picture(a, b):
    ca, cb = png_content(a), png_content(b)
    if ca is None or cb is None or ca[0] != cb[0]:
        return False
    return ca[1] == cb[1] or unfilter(*ca) == unfilter(*cb)


def files_under(root):
    out = {}
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            out[os.path.relpath(path, root)] = path
    return out


def main():
    args = sys.argv[1:]
    if not args or (len(args) > 1 and args[1] not in ("--only", "--exclude")) or len(args) == 2:
        print(__doc__)
        return 2
    source = os.path.abspath(args[0])
    scripts = os.path.join(source, "scripts")
    generators = sorted(n for n in os.listdir(scripts) if n.startswith("gen_") and n.endswith(".py"))
    if len(args) > 1:
        named = set(args[2:])
        unknown = named - set(generators)
        if unknown:
            print("no such generator:", ", ".join(sorted(unknown)))
            return 2
        generators = [g for g in generators if (g in named) == (args[1] == "--only")]
    if not generators:
        print("no generator scripts/gen_*.py found under", source)
        return 1
    failures, skipped = [], []
    work = tempfile.mkdtemp(prefix="drift-generated-")
    try:
        shutil.copytree(scripts, os.path.join(work, "scripts"))
        if os.path.isdir(os.path.join(source, "art")):
            shutil.copytree(os.path.join(source, "art"), os.path.join(work, "art"))
        copy = os.path.join(work, "assets")
        shutil.copytree(os.path.join(source, "assets"), copy)
        for path in files_under(copy).values():
            os.utime(path, (OLD, OLD))
        for gen in generators:
            before = set(files_under(copy))
            run = subprocess.run([sys.executable, os.path.join(work, "scripts", gen)], cwd=work,
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            if run.returncode == SKIPPED:
                print("%s skipped: %s" % (gen, run.stdout.strip()))
                skipped.append(gen)
                continue
            if run.returncode != 0:
                failures.append("%s failed (exit code %d):\n%s" % (gen, run.returncode, run.stdout))
                continue
            wrote = []
            for rel, path in files_under(copy).items():
                if rel not in before or os.stat(path).st_mtime != OLD:
                    wrote.append(rel)
                    os.utime(path, (OLD, OLD))
            print("%s wrote %d files" % (gen, len(wrote)))
            if not wrote:
                failures.append("%s wrote nothing under assets/" % gen)
        committed = files_under(os.path.join(source, "assets"))
        for rel, path in sorted(files_under(copy).items()):
            if rel not in committed:
                failures.append("assets/%s is generated but not committed" % rel)
                continue
            with open(path, "rb") as f:
                fresh = f.read()
            with open(committed[rel], "rb") as f:
                kept = f.read()
            if fresh != kept and not (rel.endswith(".png") and same_picture(fresh, kept)):
                failures.append("assets/%s differs from what the generators write now" % rel)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for f in failures:
        print("FAIL:", f)
    if failures:
        print("Run the generators (python3 scripts/gen_*.py) and commit their output.")
        return 1
    if len(skipped) == len(generators):
        print("SKIPPED: every generator checked lacks a tool:", ", ".join(skipped))
        return SKIPPED
    print("the committed assets match %d generators: %s" % (len(generators), ", ".join(generators)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
