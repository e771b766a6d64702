#!/usr/bin/python3
"""Makes the window's assets: the background panel, the two balls, the
application icon and the start-up sound. Needs Pillow (python3-pil) and the
DejaVu fonts (fonts-dejavu-core); run it from anywhere:

    assets/window/make_window_assets.py

Everything is drawn from numbers in this file, so a re-run gives the same
files as long as Pillow and the fonts stay the same.
"""

import math
import os
import struct

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
# The window's colour key: shown where the picture is transparent and cut out
# of the window there. No opaque pixel of the picture may have it.
KEY = (238, 10, 251)


def out(name):
    return os.path.join(HERE, name)


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


# --- background panel: 480 x 384 GIF with one transparent colour ----------

PANEL = (34, 37, 447, 341)   # columns and rows, both ends included
TAB = (285, 19, 446, 36)
STRIP_END = 64               # last row of the lighter strip along the top
NAVY = (10, 24, 86)
PALE_CYAN = (200, 242, 250)
STRIP_TOP = (150, 182, 226)
STRIP_BOTTOM = (92, 124, 188)


def background():
    size = (480, 384)
    colours = Image.new("RGB", size, (0, 0, 0))
    paint = ImageDraw.Draw(colours)
    left, top, right, bottom = PANEL
    for row in range(top, bottom + 1):
        if row <= STRIP_END:
            colour = mix(STRIP_TOP, STRIP_BOTTOM, (row - top) / (STRIP_END - top))
        else:
            colour = mix(NAVY, PALE_CYAN, (row - STRIP_END - 1) / (bottom - STRIP_END - 1))
        paint.line([(left, row), (right, row)], fill=colour)
    # The tab, in the strip's colour, with the product name.
    tl, tt, tr, tb = TAB
    paint.rectangle([tl, tt, tr, tb], fill=STRIP_BOTTOM)
    font = ImageFont.truetype(FONT, 12)
    text = "Calvenne"
    width = paint.textlength(text, font=font)
    paint.text(((tl + tr + 1 - width) / 2, tt + 2), text, font=font, fill=(255, 255, 255))

    # Which pixels are opaque: the panel with slightly rounded corners and the
    # tab with rounded top corners. Drawn without smoothing, since a GIF pixel
    # is either there or not.
    shape = Image.new("1", size, 0)
    outline = ImageDraw.Draw(shape)
    outline.rounded_rectangle([left, top, right, bottom], radius=8, fill=1)
    outline.rounded_rectangle([tl, tt, tr, tb + 8], radius=5, fill=1)

    picture = colours.quantize(colors=255, method=Image.Quantize.MEDIANCUT,
                               dither=Image.Dither.NONE)
    palette = picture.getpalette()[: 255 * 3] + list(KEY)
    picture.putpalette(palette)
    pixels = picture.load()
    mask = shape.load()
    for y in range(size[1]):
        for x in range(size[0]):
            if not mask[x, y]:
                pixels[x, y] = 255
    picture.save(out("background.gif"), transparency=255, optimize=False)


# --- the balls: 15 x 15, shaded ------------------------------------------

def ball(name, base):
    scale = 8
    big = 15 * scale
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    pixels = image.load()
    centre = big / 2
    radius = big / 2 - scale * 0.5
    light = (centre - radius * 0.35, centre - radius * 0.4)
    for y in range(big):
        for x in range(big):
            if math.hypot(x + 0.5 - centre, y + 0.5 - centre) > radius:
                continue
            shine = 1 - min(1.0, math.hypot(x - light[0], y - light[1]) / (radius * 1.6))
            # Dark at the rim, the ball's colour toward the light, a white gleam.
            colour = mix(mix(base, (0, 0, 0), 0.45), base, min(1, max(0, shine) * 1.6))
            if shine > 0.75:
                colour = mix(colour, (255, 255, 255), (shine - 0.75) * 3)
            pixels[x, y] = colour + (255,)
    image.resize((15, 15), Image.Resampling.LANCZOS).save(out(name))


# --- the application icon: a slide becoming a page ------------------------

def icon(size):
    scale = 8
    big = size * scale
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    paint = ImageDraw.Draw(image)
    for row in range(big):
        colour = mix(NAVY, (64, 160, 220), row / big)
        paint.line([(0, row), (big, row)], fill=colour + (255,))
    rounded = Image.new("L", (big, big), 0)
    ImageDraw.Draw(rounded).rounded_rectangle([0, 0, big - 1, big - 1], radius=big // 5,
                                              fill=255)
    image.putalpha(rounded)
    u = big / 16
    # A slide (landscape) at the back, a page (portrait) in front of it.
    paint.rectangle([2 * u, 3 * u, 11 * u, 9.5 * u], fill=(255, 200, 60, 255))
    paint.rectangle([7 * u, 5.5 * u, 14 * u, 14 * u], fill=(255, 255, 255, 255),
                    outline=(10, 24, 86, 255), width=max(1, int(u / 2)))
    for line in range(3):
        y = (8 + line * 2) * u
        paint.line([(8.5 * u, y), (12.5 * u, y)], fill=(10, 24, 86, 255), width=max(1, int(u)))
    image.resize((size, size), Image.Resampling.LANCZOS).save(out("calvenne-%d.png" % size))


# --- the start-up sound: 1.7 s chime, IMA ADPCM, mono, 22050 Hz -----------

RATE = 22050
BLOCK = 512                          # bytes a block
SAMPLES_PER_BLOCK = (BLOCK - 4) * 2 + 1

STEPS = [7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45,
         50, 55, 60, 66, 73, 80, 88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230,
         253, 279, 307, 337, 371, 408, 449, 494, 544, 598, 658, 724, 796, 876, 963,
         1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327,
         3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487,
         12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767]
INDEX_STEPS = [-1, -1, -1, -1, 2, 4, 6, 8]


def chime():
    notes = [(0.00, 523.25), (0.18, 659.25), (0.36, 783.99), (0.54, 1046.50)]
    count = round(1.7 * RATE)
    samples = []
    for n in range(count):
        t = n / RATE
        value = 0.0
        for start, frequency in notes:
            if t >= start:
                age = t - start
                attack = min(1.0, age / 0.005)
                value += attack * math.exp(-age * 3.2) * (
                    math.sin(2 * math.pi * frequency * age)
                    + 0.3 * math.sin(4 * math.pi * frequency * age))
        fade = min(1.0, (count - n) / (0.1 * RATE))
        samples.append(max(-32768, min(32767, round(value * 6500 * fade))))
    return samples


def encode_block(samples, index):
    """One block: the first sample raw in the header, the rest as nibbles."""
    predictor = samples[0]
    header = struct.pack("<hBB", predictor, index, 0)
    nibbles = []
    for sample in samples[1:]:
        step = STEPS[index]
        difference = sample - predictor
        nibble = 8 if difference < 0 else 0
        difference = abs(difference)
        if difference >= step:
            nibble |= 4
            difference -= step
        if difference >= step >> 1:
            nibble |= 2
            difference -= step >> 1
        if difference >= step >> 2:
            nibble |= 1
        # Follow the decoder exactly, so both stay in step.
        change = step >> 3
        if nibble & 1:
            change += step >> 2
        if nibble & 2:
            change += step >> 1
        if nibble & 4:
            change += step
        predictor = max(-32768, min(32767, predictor - change if nibble & 8 else predictor + change))
        index = max(0, min(88, index + INDEX_STEPS[nibble & 7]))
        nibbles.append(nibble)
    body = bytes(nibbles[i] | (nibbles[i + 1] << 4) for i in range(0, len(nibbles), 2))
    return header + body, index


def sound():
    samples = chime()
    total = len(samples)
    blocks = (total + SAMPLES_PER_BLOCK - 1) // SAMPLES_PER_BLOCK
    samples += [0] * (blocks * SAMPLES_PER_BLOCK - total)
    data = b""
    index = 0
    for b in range(blocks):
        block, index = encode_block(samples[b * SAMPLES_PER_BLOCK:(b + 1) * SAMPLES_PER_BLOCK],
                                    index)
        data += block
    fmt = struct.pack("<HHIIHHHH", 0x11, 1, RATE, RATE * BLOCK // SAMPLES_PER_BLOCK, BLOCK, 4,
                      2, SAMPLES_PER_BLOCK)
    chunks = (b"fmt " + struct.pack("<I", len(fmt)) + fmt
              + b"fact" + struct.pack("<II", 4, total)
              + b"data" + struct.pack("<I", len(data)) + data)
    with open(out("startup.wav"), "wb") as wave:
        wave.write(b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks)


if __name__ == "__main__":
    background()
    ball("ball-red.png", (220, 30, 30))
    ball("ball-green.png", (30, 190, 60))
    for size in (16, 24, 32, 48):
        icon(size)
    sound()
