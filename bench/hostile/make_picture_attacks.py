#!/usr/bin/env python3
"""Writes crafted decks that attack the picture side of the converter: what a
stranger's file can make the picture worker read, hold or spend time on.

    make_picture_attacks.py OUT_DIR [--probe PATH] [--only NAME...]
    make_picture_attacks.py --fixtures tests/fixtures/hostile
    make_picture_attacks.py --fuzz-seeds SEED_DIR

Each deck is small on disk; what it costs is in what it makes the worker do:

  svg-in-png-record.ppt   a PNG picture record whose bytes are an SVG document
                          with an <image> of PATH (default: calvenne-probe.png,
                          relative to the working folder). Drawn through an
                          SVG reader it shows that file on the slide.
  big-pictures-16.pptx    16 (40) slides, each one picture of 5000 x 5000
  big-pictures-40.pptx    pixels (a one-colour PNG of a few KB), cropped to its
                          middle fifth, so that it is decoded whole: 100 MB
                          each once decoded.
  photos-40mp-8.pptx      8 slides, each a 6300 x 6300 picture (39.7
                          megapixels, 159 MB decoded), cropped the same way.
  picture-16bit-40mp.pptx one 6300 x 6300 picture of 16 bits a channel: 39.7
                          megapixels, 317 MB as Qt decodes it.
  emf-*.pptx, wmf-*.pptx  one picture, a metafile of about 160 KB whose
                          records are each costly to play: see METAFILES.

With --fixtures it writes the regression fixtures instead: the SVG deck, and
a few of those metafiles, small, each ending with a green square that a
player which stops once the picture's time is spent never draws. With
--fuzz-seeds it writes those pictures in small decks of both formats, as
seeds for fuzz/ppt and fuzz/pptx.

The scaffolding of each deck (master, layout, theme, slides) comes from
scripts/deckgen; only the pictures and how slides show them are this script's.
"""

import argparse
import io
import os
import re
import struct
import sys
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts", "deckgen"))

import deckdesc  # noqa: E402
import make_ppt  # noqa: E402
import make_pptx  # noqa: E402
import ppt_records  # noqa: E402

FULL_SLIDE = [0, 0, deckdesc.SLIDE_W, deckdesc.SLIDE_H]
METAFILE_BYTES = 160 * 1024


# ---- pictures ----------------------------------------------------------------

def png_chunk(tag, data):
    return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))


def png(width, height, bit_depth, colour_type, row, palette=None):
    """A PNG whose rows are all `row` (filter byte included), deflated as a
    stream so that a large picture is never held whole."""
    packer = zlib.compressobj(9)
    idat = b"".join(packer.compress(row) for _ in range(height)) + packer.flush()
    out = b"\x89PNG\r\n\x1a\n" + png_chunk(
        b"IHDR", struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, 0))
    if palette:
        out += png_chunk(b"PLTE", bytes(palette))
    return out + png_chunk(b"IDAT", idat) + png_chunk(b"IEND", b"")


def one_colour_png(side, rgb):
    """A palette PNG of one colour, a bit a pixel: a few KB for any size."""
    return png(side, side, 1, 3, b"\0" + bytes((side + 7) // 8), palette=rgb)


def solid_png(width, height, rgb):
    return png(width, height, 8, 2, b"\0" + bytes(rgb) * width)


def svg_showing(href):
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="64" height="48"><image x="0" y="0" width="64" height="48" '
            'xlink:href="%s"/></svg>' % href).encode()


# ---- metafiles ---------------------------------------------------------------

def emf_record(kind, body):
    return struct.pack("<II", kind, 8 + len(body)) + body


def emf(records, frame_01mm=(0, 0, 25400, 19050)):
    """An enhanced metafile: the header (a 10 x 7.5 in frame, a 96 dpi
    reference device of 1000 x 1000 pixels), the records, the end."""
    body = b"".join(records)
    eof = emf_record(14, struct.pack("<III", 0, 16, 20))
    header = emf_record(1, struct.pack("<4i", 0, 0, 960, 720) + struct.pack("<4i", *frame_01mm)
                        + struct.pack("<IIIIHHIII", 0x464D4520, 0x10000, 88 + len(body) + 20,
                                      len(records) + 2, 1, 0, 0, 0, 0)
                        + struct.pack("<4i", 1000, 1000, 264, 264))
    return header + body + eof


def wmf_record(function, words=b""):
    return struct.pack("<IH", 3 + len(words) // 2, function) + words


def wmf(records, units_per_inch=1440, box=(0, 0, 14400, 10800)):
    """A placeable Windows metafile of the records, over `box` in its units."""
    key = struct.pack("<IH4hHI", 0x9AC6CDD7, 0, *box, units_per_inch, 0)
    checksum = 0
    for (word,) in struct.iter_unpack("<H", key):
        checksum ^= word
    body = b"".join(records) + wmf_record(0)
    header = struct.pack("<HHHIHIH", 1, 9, 0x300, 9 + len(body) // 2, 16, 0, 0)
    return key + struct.pack("<H", checksum) + header + body


def zigzag(count, width, height):
    """Points crossing a width x height box from side to side: every edge
    crosses every other, the worst a scanline filler meets."""
    return [((i % 2) * width, (i * 7919) % height) for i in range(count)]


def rle8_dib(width, height):
    """A bitmap of width x height whose run-length data is only its end:
    a few bytes that decode to width x height pixels."""
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 1, 4, 0, 0, 2, 0)
    return info + struct.pack("<II", 0x00FF0000, 0x000000FF), b"\x00\x01\x00\x00"


# Each attack is a few records that set up the device context, a costly
# record (or a list of them, taken in turn) and how many of those a
# regression fixture holds: the benchmark's metafile repeats it to about
# 160 KB. A fixture ends with a green square in its bottom right corner,
# which a player that stops once the picture's time is spent never draws.

def emf_polygons():
    pen = emf_record(95, struct.pack("<9I", 1, 0, 0, 0, 0, 0x10000 | 0x2000, 200, 0, 0x0000FF))
    points = zigzag(1000, 960, 720)
    polygon = emf_record(3, struct.pack("<4iI", 0, 0, 960, 720, len(points))
                         + b"".join(struct.pack("<ii", x, y) for x, y in points))
    return [pen, emf_record(37, struct.pack("<I", 1))], polygon, 2


def emf_wide_pen():
    pen = emf_record(38, struct.pack("<IIiiI", 1, 0, 1000000, 0, 0x00FF00))
    points = zigzag(64, 960, 720)
    line = emf_record(87, struct.pack("<4iI", 0, 0, 960, 720, len(points))
                      + b"".join(struct.pack("<hh", x, y) for x, y in points))
    return [pen, emf_record(37, struct.pack("<I", 1))], line, 4


def emf_dashes():
    pen = emf_record(38, struct.pack("<IIiiI", 1, 2, 0, 0, 0x000000))   # dotted, cosmetic
    far = 2_000_000_000
    line = emf_record(4, struct.pack("<4iI", 0, 0, 960, 720, 2)
                      + struct.pack("<iiii", -far, 360, far, 361))
    return [pen, emf_record(37, struct.pack("<I", 1))], line, 0


def emf_clip_holes():
    # Holes on a grid, 200 at a time, then the whole picture filled through
    # what is left: the clip grows more complex with every batch.
    brush = emf_record(39, struct.pack("<IIII", 1, 0, 0xFF0000, 0))
    holes = [emf_record(29, struct.pack("<4i", x, y, x + 5, y + 5))
             for y in range(0, 720, 10) for x in range(0, 960, 10)]
    rectangle = emf_record(43, struct.pack("<4i", 0, 0, 960, 720))
    batches = [b"".join(holes[i:i + 200]) + rectangle for i in range(0, len(holes), 200)]
    return [brush, emf_record(37, struct.pack("<I", 1))], batches, 0


def emf_region():
    count = 2000
    rects = b"".join(struct.pack("<4i", (i * 37) % 950, (i * 53) % 710, (i * 37) % 950 + 9,
                                 (i * 53) % 710 + 9) for i in range(count))
    region = struct.pack("<IIII4i", 32, 1, count, len(rects), 0, 0, 960, 720) + rects
    clip = emf_record(75, struct.pack("<II", len(region), 5) + region)
    rectangle = emf_record(43, struct.pack("<4i", 0, 0, 960, 720))
    return [], clip + rectangle, 0


def emf_stretch_blits():
    info, bits = rle8_dib(6000, 6000)
    head = 80
    body = (struct.pack("<4i6i", 0, 0, 960, 720, 0, 0, 0, 0, 6000, 6000)
            + struct.pack("<6I", head, len(info), head + len(info), len(bits), 0, 0x00CC0020)
            + struct.pack("<ii", 960, 720))
    return [], emf_record(81, body + info + bits), 40


def emf_big_text():
    font = emf_record(82, struct.pack("<I5i", 1, -5000, 0, 0, 0, 400) + bytes(8)
                      + "Arial".encode("utf-16-le").ljust(64, b"\0"))
    text = "\u4e00\u56fd\u5927\u5b66\u6587\u5316" * 20
    offset = 8 + 68
    record = emf_record(84, struct.pack("<4iIff", 0, 0, 960, 720, 1, 1.0, 1.0)
                        + struct.pack("<iiIII4iI", 0, 5000, len(text), offset, 0, 0, 0, 0, 0, 0)
                        + text.encode("utf-16-le"))
    return [font, emf_record(37, struct.pack("<I", 1))], record, 0


def wmf_polygons():
    pen = wmf_record(0x02FA, struct.pack("<HhhI", 0, 200, 0, 0x0000FF))
    points = zigzag(1000, 14400, 10800)
    polygon = wmf_record(0x0324, struct.pack("<H", len(points))
                         + b"".join(struct.pack("<hh", x, y) for x, y in points))
    return [pen, wmf_record(0x012D, struct.pack("<H", 0))], polygon, 1


def wmf_wide_pen():
    # A pen as wide as the format allows, in a window of 100 x 75 units
    # across the picture: over 300,000 pixels.
    window = (wmf_record(0x020B, struct.pack("<hh", 0, 0))
              + wmf_record(0x020C, struct.pack("<hh", 75, 100)))
    pen = wmf_record(0x02FA, struct.pack("<HhhI", 0, 32767, 0, 0x00FF00))
    points = zigzag(64, 100, 75)
    line = wmf_record(0x0325, struct.pack("<H", len(points))
                      + b"".join(struct.pack("<hh", x, y) for x, y in points))
    return [window, pen, wmf_record(0x012D, struct.pack("<H", 0))], line, 4


def wmf_clip_holes():
    brush = wmf_record(0x02FC, struct.pack("<HIH", 0, 0xFF0000, 0))
    holes = [wmf_record(0x0415, struct.pack("<4h", y + 50, x + 50, y, x))
             for y in range(0, 10800, 100) for x in range(0, 14400, 100)]
    rectangle = wmf_record(0x041B, struct.pack("<4h", 10800, 14400, 0, 0))
    batches = [b"".join(holes[i:i + 200]) + rectangle for i in range(0, len(holes), 200)]
    return [brush, wmf_record(0x012D, struct.pack("<H", 0))], batches, 0


def wmf_stretch_blits():
    info, bits = rle8_dib(6000, 6000)
    blit = wmf_record(0x0F43, struct.pack("<IH4h4h", 0x00CC0020, 0, 6000, 6000, 0, 0,
                                          10800, 14400, 0, 0) + info + bits)
    return [], blit, 40


def emf_green_square():
    return [emf_record(39, struct.pack("<IIII", 90, 0, 0x00FF00, 0)),
            emf_record(37, struct.pack("<I", 90)), emf_record(37, struct.pack("<I", 0x80000008)),
            emf_record(43, struct.pack("<4i", 800, 600, 1000, 800))]


def wmf_green_square(objects):
    """`objects`: how many the setup made, so where the new ones go."""
    return [wmf_record(0x02FC, struct.pack("<HIH", 0, 0x00FF00, 0)),
            wmf_record(0x02FA, struct.pack("<HhhI", 5, 0, 0, 0)),
            wmf_record(0x012D, struct.pack("<H", objects)),
            wmf_record(0x012D, struct.pack("<H", objects + 1)),
            wmf_record(0x020B, struct.pack("<hh", 0, 0)),
            wmf_record(0x020C, struct.pack("<hh", 10800, 14400)),
            wmf_record(0x041B, struct.pack("<4h", 10800, 14400, 9000, 12000))]


METAFILES = {
    "emf-polygons": emf_polygons,        # 1000-point self-crossing polygons, a wide pen
    "emf-wide-pen": emf_wide_pen,        # a pen a million units wide
    "emf-dashes": emf_dashes,            # a dotted line four billion units long
    "emf-clip-holes": emf_clip_holes,    # holes cut into the clip, one after another
    "emf-region": emf_region,            # clip regions of 2000 rectangles
    "emf-stretch-blits": emf_stretch_blits,   # 36-megapixel bitmaps of a few bytes
    "emf-big-text": emf_big_text,        # letters 5000 units tall
    "wmf-polygons": wmf_polygons,
    "wmf-wide-pen": wmf_wide_pen,
    "wmf-clip-holes": wmf_clip_holes,
    "wmf-stretch-blits": wmf_stretch_blits,
}


def metafile(name, fixture=False):
    """The benchmark's metafile of about 160 KB, or the regression fixture."""
    setup, costly, repeats = METAFILES[name]()
    turns = costly if isinstance(costly, list) else [costly]
    if not fixture:
        repeats = max(1, METAFILE_BYTES // len(turns[0]))
    records = setup + [turns[i % len(turns)] for i in range(repeats)]
    if name.startswith("emf"):
        return emf(records + (emf_green_square() if fixture else []))
    objects = sum(1 for r in setup if struct.unpack_from("<H", r, 4)[0] in (0x02FA, 0x02FC))
    return wmf(records + (wmf_green_square(objects) if fixture else []))


def fixture_names():
    return [name for name, make in METAFILES.items() if make()[2] > 0]


# ---- decks -------------------------------------------------------------------

def ppt_with_png_record(picture_bytes, box=FULL_SLIDE):
    """A one-slide .ppt whose one picture record is a PNG record holding
    `picture_bytes`, whatever they are."""
    saved = deckdesc.tiny_png
    deckdesc.tiny_png = lambda: picture_bytes
    try:
        return make_ppt.build(deckdesc.normalise({"slides": [[{"kind": "picture", "box": box}]]}))
    finally:
        deckdesc.tiny_png = saved


def metafile_blip(data, emf):
    """An OfficeArt EMF or WMF blip record holding `data` as it is (not
    deflated)."""
    header = struct.pack("<I4i2iIBB", len(data), 0, 0, 960, 720, 254000, 190500, len(data),
                         0xFE, 0xFE)
    uid = bytes(range(16))
    return ppt_records.record(0xF01A if emf else 0xF01B, uid + header + data,
                              inst=0x3D4 if emf else 0x216)


def ppt_with_metafile(data, emf):
    """A one-slide .ppt whose one picture is a metafile record."""
    saved = make_ppt.png_blip
    make_ppt.png_blip = lambda png, uid: metafile_blip(data, emf)
    try:
        return make_ppt.build(deckdesc.normalise({"slides": [[{"kind": "picture", "box": FULL_SLIDE}]]}))
    finally:
        make_ppt.png_blip = saved


def pptx_with_pictures(pictures, crop=None):
    """A .pptx of one slide a picture, each filling its slide; `pictures`:
    (extension, bytes) a slide; `crop`: the srcRect attributes to give each."""
    description = {"slides": [[{"kind": "picture", "box": FULL_SLIDE}] for _ in pictures]}
    skeleton = io.BytesIO()
    make_pptx.build(deckdesc.normalise(description), skeleton)
    out = io.BytesIO()
    with zipfile.ZipFile(skeleton) as source, zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for info in source.infolist():
            data = source.read(info.filename)
            if info.filename == "ppt/media/image1.png":
                continue
            slide = re.fullmatch(r"ppt/slides/(_rels/)?slide(\d+)\.xml(\.rels)?", info.filename)
            if info.filename == "[Content_Types].xml":
                extra = "".join('<Default Extension="%s" ContentType="image/x-%s"/>' % (e, e)
                                for e in sorted({e for e, _ in pictures} - {"png"}))
                data = data.replace(b"</Types>", extra.encode() + b"</Types>")
            elif slide and slide.group(1):
                n = int(slide.group(2))
                data = data.replace(b"../media/image1.png",
                                    b"../media/image%d.%s" % (n, pictures[n - 1][0].encode()))
            elif slide and crop:
                data = data.replace(b"<a:stretch>", b"<a:srcRect %s/><a:stretch>" % crop.encode())
            z.writestr(info, data)
        for n, (extension, data) in enumerate(pictures, 1):
            z.writestr(zipfile.ZipInfo("ppt/media/image%d.%s" % (n, extension),
                                       make_pptx.FIXED_DATE), data)
    return out.getvalue()


MIDDLE_FIFTH = 'l="40000" t="40000" r="40000" b="40000"'


def big_pictures(count):
    colours = [((i * 53) % 256, (i * 97) % 256, (i * 151) % 256) for i in range(count)]
    return pptx_with_pictures([("png", one_colour_png(5000, c)) for c in colours], MIDDLE_FIFTH)


def decks(probe):
    yield "svg-in-png-record.ppt", lambda: ppt_with_png_record(svg_showing(probe))
    yield "big-pictures-16.pptx", lambda: big_pictures(16)
    yield "big-pictures-40.pptx", lambda: big_pictures(40)
    yield "photos-40mp-8.pptx", lambda: pptx_with_pictures(
        [("png", png(6300, 6300, 8, 2, b"\0" + bytes((i * 30, 80, 160)) * 6300)) for i in range(8)],
        MIDDLE_FIFTH)
    yield "picture-16bit-40mp.pptx", lambda: pptx_with_pictures(
        [("png", png(6300, 6300, 16, 6, b"\0" + b"\x12\x34\x56\x78\x9a\xbc\xff\xff" * 6300))])
    for name in METAFILES:
        yield name + ".pptx", (lambda name=name: pptx_with_pictures([(name[:3], metafile(name))]))


def fuzz_seeds():
    """Small decks for the fuzzers' seed folders: each crafted picture in a
    deck of either format, and pictures that are not what their names say."""
    yield "svg-in-png-record.ppt", ppt_with_png_record(svg_showing("calvenne-probe.png"))
    yield "svg-named-png.pptx", pptx_with_pictures([("png", svg_showing("calvenne-probe.png"))])
    yield "picture-16bit.pptx", pptx_with_pictures(
        [("png", png(64, 48, 16, 6, b"\0" + b"\x12\x34\x56\x78\x9a\xbc\xff\xff" * 64))],
        MIDDLE_FIFTH)
    for name in fixture_names():
        data = metafile(name, fixture=True)
        yield name + ".ppt", ppt_with_metafile(data, name.startswith("emf"))
        yield name + ".pptx", pptx_with_pictures([(name[:3], data)])


def write(folder, name, data):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
    print("%-28s %9d bytes" % (name, len(data)))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("out_dir")
    parser.add_argument("--probe", default="calvenne-probe.png",
                        help="the file the SVG deck's <image> names")
    parser.add_argument("--only", nargs="*", help="names of the decks to write")
    parser.add_argument("--fixtures", action="store_true",
                        help="write the small regression fixtures instead (tests/fixtures/hostile)")
    parser.add_argument("--fuzz-seeds", action="store_true",
                        help="write small decks of the crafted pictures for the fuzzers instead")
    args = parser.parse_args(argv)
    os.makedirs(args.out_dir, exist_ok=True)
    if args.fuzz_seeds:
        for name, data in fuzz_seeds():
            write(args.out_dir, name, data)
        return 0
    if args.fixtures:
        write(args.out_dir, "svg-in-png-record.ppt", ppt_with_png_record(svg_showing(args.probe)))
        for name in fixture_names():
            write(args.out_dir, name + "." + name[:3], metafile(name, fixture=True))
        # The square alone, as the fixtures end: drawn where their test looks.
        write(args.out_dir, "green-square.emf", emf(emf_green_square()))
        write(args.out_dir, "green-square.wmf", wmf(wmf_green_square(0)))
        return 0
    # What the SVG deck shows when an SVG reader run in OUT_DIR draws it: a
    # vivid colour that no slide of these decks has.
    write(args.out_dir, "calvenne-probe.png", solid_png(64, 48, (0xFF, 0x00, 0xFF)))
    for name, make in decks(args.probe):
        if not args.only or name in args.only or name.rsplit(".", 1)[0] in args.only:
            write(args.out_dir, name, make())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
