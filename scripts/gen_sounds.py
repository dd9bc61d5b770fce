#!/usr/bin/env python3
"""Writes the game's sound clips under assets/Sound/, one WAV per row of the
"sound" table (assets/Data/sound.txt), named after the row's Name column.

Every clip is synthesised here from sine partials, envelopes and (for the tyre
screech and the click) filtered noise from a fixed-seed random source, so the
output is the same on every run. Clips are mono, 16-bit, 22050 Hz, normalised
to a peak below full scale (no clipping; sustained sounds lower than short
pings), and faded in and out over a few milliseconds so that they start and
end at silence.

The engine sound is played looped: its length holds a whole number of periods
of every partial and of its amplitude wobble, so the sample after the last one
would be the first one again and the loop has no seam. It gets no fades.

Output is deterministic. Usage: scripts/gen_sounds.py [output folder]
(default: assets/Sound next to scripts/).
"""

import math
import os
import random
import struct
import sys
import wave

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "assets", "Data", "sound.txt")
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets", "Sound")

RATE = 22050
PEAK = 0.8  # of full scale, for short sounds
FADE = 0.004  # seconds of fade at both ends of a one-shot clip
TAIL = 0.01  # seconds of fade at the end of every tone
SEED = 20261230


def note(name):
    """Frequency of a note such as "C5" or "F#4" (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + 12 * (octave - 4)) / 12.0)


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(buf, start, samples, gain=1.0):
    """Adds `samples` into `buf` from sample index `start`, growing it as needed."""
    end = start + len(samples)
    if end > len(buf):
        buf.extend([0.0] * (end - len(buf)))
    for i, s in enumerate(samples):
        buf[start + i] += s * gain


def tone(freq, seconds, partials=((1, 1.0),), attack=0.005, decay=None, glide_to=None, vibrato=(0, 0)):
    """A tone of harmonic `partials` ((multiple, amplitude), ...), with a linear
    attack and either an exponential decay (time constant `decay` seconds) or a
    flat sustain; `glide_to` sweeps the pitch exponentially to that frequency;
    `vibrato` is (rate in Hz, depth in semitones)."""
    n = int(round(seconds * RATE))
    top = max(freq, glide_to or freq) * 2.0 ** (abs(vibrato[1]) / 12.0)
    # Partials at or above 0.45 of the sample rate would fold back as off-key whistles.
    partials = [(k, a) for k, a in partials if k * top < 0.45 * RATE]
    out = []
    phase = 0.0
    rate, depth = vibrato
    for i in range(n):
        t = i / RATE
        f = freq
        if glide_to:
            f = freq * (glide_to / freq) ** (t / seconds)
        if depth:
            f *= 2.0 ** (depth * math.sin(2 * math.pi * rate * t) / 12.0)
        phase += 2 * math.pi * f / RATE
        v = sum(a * math.sin(k * phase) for k, a in partials)
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay:
            env *= math.exp(-t / decay)
        # The last few milliseconds fade out, so that a tone cut short ends without a click.
        env *= min(1.0, (n - 1 - i) / (TAIL * RATE))
        out.append(v * env)
    return out


def bandpass(samples, centre, q):
    """A two-pole resonant band-pass filter (constant peak gain)."""
    w = 2 * math.pi * centre / RATE
    alpha = math.sin(w) / (2 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1 + alpha, -2 * math.cos(w), 1 - alpha
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for x in samples:
        y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1 = x1, x
        y2, y1 = y1, y
        out.append(y)
    return out


def envelope(samples, attack, release):
    """Linear rise over `attack` seconds and fall over the last `release` seconds."""
    n = len(samples)
    a, r = max(1, int(attack * RATE)), max(1, int(release * RATE))
    out = []
    for i, s in enumerate(samples):
        g = min(1.0, i / a, (n - 1 - i) / r)
        out.append(s * max(0.0, g))
    return out


def finish(samples, loop=False, peak=PEAK):
    """Normalised to `peak` (of full scale); one-shot clips are faded in and out. Sustained
    sounds take a lower peak than short pings, so that they do not sound louder."""
    if not loop:
        samples = envelope(samples, FADE, FADE)
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


BELL = ((1, 1.0), (2, 0.35), (3, 0.12), (5, 0.05))
BRASS = ((1, 1.0), (2, 0.6), (3, 0.45), (4, 0.3), (5, 0.2), (6, 0.12), (7, 0.07))
SOFT = ((1, 1.0), (2, 0.25), (3, 0.08))


def buy_car(rng):
    """A coin ping: a short high note jumping up a fourth to a ringing one."""
    buf = silence(0.5)
    mix_into(buf, 0, tone(note("B5"), 0.08, BELL, attack=0.002, decay=0.05))
    mix_into(buf, int(0.07 * RATE), tone(note("E6"), 0.42, BELL, attack=0.002, decay=0.12))
    return finish(buf)


def engine_loop(rng):
    """A low engine hum: harmonics of 64 Hz with a 16 Hz firing wobble and a
    little rasp of higher partials, 0.5 s long so that every component (whole
    multiples of 2 Hz) runs through whole periods and the loop has no seam."""
    seconds = 0.5
    n = int(seconds * RATE)
    base = 64
    partials = [(k, 1.0 / k ** 0.9) for k in range(1, 13)]
    rasp = [(k * 2, rng.uniform(0.01, 0.03), rng.uniform(0, 2 * math.pi)) for k in range(150, 700, 23)]
    out = []
    for i in range(n):
        t = i / RATE
        v = sum(a * math.sin(2 * math.pi * base * k * t) for k, a in partials)
        v += sum(a * math.sin(2 * math.pi * f * t + p) for f, a, p in rasp)
        wobble = 1.0 + 0.25 * math.sin(2 * math.pi * 16 * t) + 0.1 * math.sin(2 * math.pi * 8 * t)
        out.append(v * wobble)
    return finish(out, loop=True, peak=0.55)


def drift(rng):
    """A tyre screech: band-passed noise sweeping near 2.4 kHz under a wavering squeal."""
    seconds = 0.7
    n = int(seconds * RATE)
    noise = [rng.uniform(-1, 1) for _ in range(n)]
    hiss = bandpass(noise, 2400, 4.0)
    squeal = tone(1750, seconds, ((1, 1.0), (2, 0.3), (3, 0.1)), attack=0.03, vibrato=(11, 0.6))
    top = max(abs(s) for s in hiss) or 1.0
    mixed = [h / top * 0.7 + s * 0.35 for h, s in zip(hiss, squeal)]
    return finish(envelope(mixed, 0.04, 0.25), peak=0.65)


def lose(rng):
    """A falling tune: three notes down by semitones and a last one sliding lower."""
    buf = silence(1.35)
    at = 0.0
    for name in ("G4", "F#4", "F4"):
        mix_into(buf, int(at * RATE), envelope(tone(note(name), 0.26, SOFT, attack=0.01), 0.01, 0.06))
        at += 0.27
    last = tone(note("E4"), 0.52, SOFT, attack=0.01, glide_to=note("C4"), vibrato=(6, 0.3))
    mix_into(buf, int(at * RATE), envelope(last, 0.01, 0.2))
    return finish(buf, peak=0.7)


def merge(rng):
    """A rising two-tone: a bell note and one a fifth above it."""
    buf = silence(0.45)
    mix_into(buf, 0, tone(note("C5"), 0.16, BELL, attack=0.004, decay=0.1))
    mix_into(buf, int(0.11 * RATE), tone(note("G5"), 0.34, BELL, attack=0.004, decay=0.13))
    return finish(buf)


def start_beep(rng):
    """One countdown beep: a short, clear tone."""
    beep = tone(note("A5"), 0.18, SOFT, attack=0.004, decay=0.12)
    return finish(envelope(beep, 0.004, 0.04))


def click(rng):
    """A soft click of 60 ms: a quick high tick over a pinch of filtered noise."""
    seconds = 0.06
    n = int(seconds * RATE)
    tick = tone(2200, seconds, ((1, 1.0), (2, 0.2)), attack=0.001, decay=0.008)
    noise = bandpass([rng.uniform(-1, 1) for _ in range(n)], 3500, 1.5)
    body = tone(420, seconds, ((1, 1.0),), attack=0.001, decay=0.012)
    mixed = [a + 0.25 * b * math.exp(-i / (0.004 * RATE)) + 0.5 * c
             for i, (a, b, c) in enumerate(zip(tick, noise, body))]
    return finish(mixed)


def fanfare(notes, chord, rng):
    """Brass notes one after the other, then a held chord."""
    buf = silence(0.1)
    at = 0.0
    for name, length in notes:
        mix_into(buf, int(at * RATE), envelope(tone(note(name), length, BRASS, attack=0.012), 0.012, 0.03))
        at += length
    hold = 0.7
    for name in chord:
        held = tone(note(name), hold, BRASS, attack=0.02, vibrato=(5, 0.08))
        mix_into(buf, int(at * RATE), envelope(held, 0.02, 0.35), 1.0 / len(chord) ** 0.5)
    return finish(buf, peak=0.7)


def victory(rng):
    return fanfare([("C5", 0.12), ("E5", 0.12), ("G5", 0.12), ("C6", 0.24)], ["C5", "E5", "G5", "C6"], rng)


def level_up(rng):
    return fanfare([("G4", 0.1), ("C5", 0.1), ("E5", 0.1), ("G5", 0.1), ("E5", 0.1)], ["G4", "C5", "E5", "G5"], rng)


def award(rng):
    """A sparkle: quick glassy notes rising up a major scale, with shimmer."""
    buf = silence(0.7)
    scale = ["E6", "F#6", "G#6", "B6", "C#7", "E7", "G#7"]
    glass = ((1, 1.0), (2.76, 0.3), (5.4, 0.1))
    for i, name in enumerate(scale):
        ping = tone(note(name), 0.35, glass, attack=0.002, decay=0.07)
        mix_into(buf, int(i * 0.055 * RATE), ping, 0.6 + 0.05 * rng.random())
    return finish(buf)


MAKERS = {
    "BuyCar": buy_car,
    "Car01": engine_loop,
    "Drift01": drift,
    "Lose01": lose,
    "Merge": merge,
    "Start01": start_beep,
    "umenucl01": click,
    "Victory01": victory,
    "GetAward": award,
    "level_up": level_up,
}


def table_names():
    with open(TABLE, encoding="utf-8") as f:
        lines = [line.rstrip("\r\n").split("\t") for line in f if line.strip()]
    col = lines[0].index("Name")
    return [row[col] for row in lines[1:] if len(row) > col and row[col]]


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", int(round(s * 32767))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name in table_names():
        if name not in MAKERS:
            sys.exit("no synthesis for the sound " + name)
        # One random source per clip, so that one clip's noise does not depend on another's.
        rng = random.Random("%d:%s" % (SEED, name))
        write_wav(os.path.join(OUT, name + ".wav"), MAKERS[name](rng))


if __name__ == "__main__":
    main()
