"""The deck description both generators read, and the bits they share.

A description is JSON:

    {
      "slides": [                          # a slide is a list of shapes,
        [ {"kind": "title", "text": "..."},   # or {"shapes": [...]}
          {"kind": "body",  "text": "one\\rtwo\\u000bthree"} ],
        ...
      ],
      "edits": [ {"slides": {"2": [...]}} ]   # optional later saves (.ppt only:
    }                                         # .pptx gets the final state)

Shape kinds: title, subtitle, body (placeholders), textbox, rect (text
optional), picture, line, group ("members"), table ("rows": list of lists
of cell texts). Optional on any shape: "box": [x, y, w, h] in points on a
720 x 540 slide, "id": the shape's creation number (defaults to its place
in the list; give it to make z-order differ from creation order), "name".
Text uses "\\r" between paragraphs and "\\u000b" for a line break.
"""

import json
import struct
import zlib

SLIDE_W, SLIDE_H = 720, 540  # points

DEFAULT_BOX = {
    "title": [36, 20, 648, 80],
    "centertitle": [54, 150, 612, 110],
    "subtitle": [90, 290, 540, 120],
    "body": [36, 120, 648, 390],
    "textbox": [72, 140, 576, 60],
    "rect": [90, 200, 200, 120],
    "picture": [440, 160, 200, 150],
    "line": [72, 470, 576, 0],
}

PLACEHOLDER_KINDS = ("title", "subtitle", "body")
KINDS = PLACEHOLDER_KINDS + ("textbox", "rect", "picture", "line", "group", "table")


def load(path):
    with open(path, encoding="utf-8") as f:
        raw = json.load(f)
    return normalise(raw)


def _slide(raw):
    shapes = raw["shapes"] if isinstance(raw, dict) else raw
    return [_shape(s) for s in shapes]


def _shape(raw):
    kind = raw.get("kind")
    if kind not in KINDS:
        raise ValueError("unknown shape kind: %r" % kind)
    shape = dict(raw)
    if kind == "group":
        shape["members"] = [_shape(m) for m in raw.get("members", [])]
        if not shape["members"]:
            raise ValueError("a group needs members")
    if kind == "table":
        rows = raw.get("rows") or []
        if not rows or any(len(r) != len(rows[0]) for r in rows):
            raise ValueError("a table needs rows of equal length")
    return shape


def normalise(raw):
    if isinstance(raw, list):
        raw = {"slides": raw}
    deck = {"slides": [_slide(s) for s in raw.get("slides", [])], "edits": []}
    for edit in raw.get("edits", []):
        changed = {}
        for number, slide in edit.get("slides", {}).items():
            index = int(number) - 1
            if not 0 <= index < len(deck["slides"]):
                raise ValueError("edit names slide %s, which does not exist" % number)
            changed[index] = _slide(slide)
        deck["edits"].append(changed)
    return deck


def final_slides(deck):
    """The slides as the last edit leaves them."""
    slides = list(deck["slides"])
    for edit in deck["edits"]:
        for index, slide in edit.items():
            slides[index] = slide
    return slides


def has_subtitle(slide):
    return any(s["kind"] == "subtitle" for s in slide)


def box_of(shape, slide):
    """[x, y, w, h] in points."""
    if "box" in shape:
        return list(shape["box"])
    kind = shape["kind"]
    if kind == "group":
        boxes = [box_of(m, slide) for m in shape["members"]]
        left = min(b[0] for b in boxes)
        top = min(b[1] for b in boxes)
        right = max(b[0] + b[2] for b in boxes)
        bottom = max(b[1] + b[3] for b in boxes)
        return [left, top, right - left, bottom - top]
    if kind == "table":
        return [72, 150, 576, 40 * len(shape["rows"])]
    if kind == "title" and has_subtitle(slide):
        return list(DEFAULT_BOX["centertitle"])
    return list(DEFAULT_BOX[kind])


def creation_ids(shapes, first=1):
    """Shape number -> creation id, walking groups depth first. A shape's own
    "id" wins; the rest are numbered in list order after the largest given."""
    flat = []

    def walk(items):
        for s in items:
            flat.append(s)
            if s["kind"] == "group":
                walk(s["members"])

    walk(shapes)
    given = [s["id"] for s in flat if "id" in s]
    if len(set(given)) != len(given):
        raise ValueError("duplicate shape ids")
    nxt = max([first - 1] + given) + 1
    ids = {}
    for s in flat:
        if "id" in s:
            ids[id(s)] = s["id"]
        else:
            ids[id(s)] = nxt
            nxt += 1
    return ids


def table_cell_boxes(shape, slide):
    x, y, w, h = box_of(shape, slide)
    rows = shape["rows"]
    cols = len(rows[0])
    cw, rh = w / cols, h / len(rows)
    return [[[x + c * cw, y + r * rh, cw, rh] for c in range(cols)] for r in range(len(rows))]


def tiny_png(width=16, height=12):
    """A small opaque RGB picture: a blue-to-orange ramp, enough to see that
    a picture was placed and where."""
    raw = b""
    for y in range(height):
        raw += b"\0"  # filter type: none
        for x in range(width):
            t = x * 255 // max(1, width - 1)
            raw += bytes([t, 0x60 + y * 8, 255 - t])

    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data
                + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))
