#!/usr/bin/env python3
"""Writes a PowerPoint 97-2003 presentation (.ppt) from a deck description
(see deckdesc.py).

    make_ppt.py DECK.json OUT.ppt

The file holds "Current User", "PowerPoint Document" and, when the deck has
pictures, "Pictures". Persist ids: 1 the document, 2 the main master, 3 on
the slides. Each entry of "edits" in the description is saved as a further
user edit appended to the stream (an incremental save): a new document
container and the changed slides, a persist directory for them, and a user
edit pointing back to the one before.
"""

import hashlib
import struct
import sys

import cfb
import deckdesc
from ppt_records import *  # noqa: F401,F403 - record names read best unqualified

MASTER_ID = 0x80000000
FIRST_SLIDE_ID = 0x100
DOC_PERSIST, MASTER_PERSIST, FIRST_SLIDE_PERSIST = 1, 2, 3
MASTER_DRAWING_ID = 1
POWERPOINT_CLSID = "{64818D10-4F9B-11CF-86EA-00AA00B929E8}"

SL_TITLE_SLIDE, SL_TITLE_BODY, SL_TITLE_ONLY, SL_BLANK = 0x00, 0x01, 0x07, 0x10


class DrawingBuilder:
    """Turns one slide's shapes into OfficeArt records, collecting the
    placeholder texts that live in the slide list instead of the shapes."""

    def __init__(self, slide, drawing_id, picture_index):
        self.slide = slide
        self.base = drawing_id << 10
        self.ids = deckdesc.creation_ids(slide)
        self.picture_index = picture_index
        self.outline = []        # (placeholder type, text type, text) in list order
        self.spids = []
        self.non_outline_text = False

    def spid(self, shape):
        # +1: the patriarch group takes the cluster's first id.
        spid = self.base + 1 + self.ids[id(shape)]
        self.spids.append(spid)
        return spid

    def build(self):
        records = [self.shape(s, None) for s in self.slide]
        background = self.base + 1 + max([0] + list(self.ids.values())) + 1
        return records, background

    def anchor(self, shape, group_box):
        box = deckdesc.box_of(shape, self.slide)
        return child_anchor(box) if group_box else client_anchor(box)

    def flags(self, group_box):
        return FSP_HAVE_ANCHOR | FSP_HAVE_SPT | (FSP_CHILD if group_box else 0)

    def shape(self, shape, group_box):
        kind = shape["kind"]
        if kind in deckdesc.PLACEHOLDER_KINDS:
            return self.placeholder(shape, group_box)
        if kind == "group":
            return self.group(shape, group_box)
        if kind == "table":
            return self.table(shape, group_box)
        if kind == "picture":
            return sp_container([
                fsp(SPT_PICTURE_FRAME, self.spid(shape), self.flags(group_box)),
                fopt([(OPT_PIB, self.picture_index), (OPT_LINE_BOOLEANS, LINE_OFF)]),
                self.anchor(shape, group_box)])
        if kind == "line":
            return sp_container([
                fsp(SPT_LINE, self.spid(shape), self.flags(group_box)),
                fopt([(OPT_LINE_COLOR, 0x00996633), (OPT_LINE_BOOLEANS, LINE_ON)]),
                self.anchor(shape, group_box)])
        return self.text_shape(shape, group_box)

    def text_shape(self, shape, group_box, box=None):
        """A text box, or a rectangle that may carry text of its own."""
        is_box = shape["kind"] == "textbox"
        props = [(OPT_WRAP_TEXT, 0)]
        if is_box:
            props += [(OPT_FILL_BOOLEANS, FILL_OFF), (OPT_LINE_BOOLEANS, LINE_OFF)]
        else:
            props += [(OPT_FILL_COLOR, 0x00FFEEDD), (OPT_FILL_BOOLEANS, FILL_ON),
                      (OPT_LINE_COLOR, 0x00663300), (OPT_LINE_BOOLEANS, LINE_ON)]
        anchor = ((child_anchor(box) if group_box else client_anchor(box)) if box
                  else self.anchor(shape, group_box))
        parts = [fsp(SPT_TEXTBOX if is_box else SPT_RECTANGLE, self.spid(shape),
                     self.flags(group_box)),
                 fopt(props), anchor]
        if "text" in shape or is_box:
            self.non_outline_text = True
            parts.append(container(OA_CLIENT_TEXTBOX, text_atoms(shape.get("text", ""), TX_OTHER)))
        return sp_container(parts)

    def placeholder(self, shape, group_box):
        kind = shape["kind"]
        centred = deckdesc.has_subtitle(self.slide)
        if kind == "title":
            ph, tx = (PT_CENTER_TITLE, TX_CENTER_TITLE) if centred else (PT_TITLE, TX_TITLE)
        elif kind == "subtitle":
            ph, tx = PT_SUBTITLE, TX_CENTER_BODY
        else:
            ph, tx = PT_BODY, TX_BODY
        index = len(self.outline)
        self.outline.append((ph, tx, shape.get("text", "")))
        return sp_container([
            fsp(SPT_RECTANGLE, self.spid(shape), self.flags(group_box)),
            fopt([(OPT_FILL_BOOLEANS, FILL_OFF), (OPT_LINE_BOOLEANS, LINE_OFF)]),
            self.anchor(shape, group_box),
            container(OA_CLIENT_DATA, [placeholder_atom(index, ph)]),
            container(OA_CLIENT_TEXTBOX, [outline_text_ref(index)])])

    def group_header(self, shape, box, group_box):
        return sp_container([
            fspgr(box),
            fsp(SPT_NONE, self.spid(shape), FSP_GROUP | (self.flags(group_box) & ~FSP_HAVE_SPT)),
            self.anchor(shape, group_box)])

    def group(self, shape, group_box):
        box = deckdesc.box_of(shape, self.slide)
        # Members keep slide coordinates: the group's own coordinate space is
        # set equal to its anchor, so child anchors need no scaling.
        members = [self.shape(m, box) for m in shape["members"]]
        return container(OA_SPGR_CONTAINER, [self.group_header(shape, box, group_box)] + members)

    def table(self, shape, group_box):
        """A table is kept as a group of cell rectangles, row by row."""
        box = deckdesc.box_of(shape, self.slide)
        cells = []
        for r, row in enumerate(deckdesc.table_cell_boxes(shape, self.slide)):
            for c, cell_box in enumerate(row):
                cell = {"kind": "rect", "text": shape["rows"][r][c]}
                self.ids[id(cell)] = max(self.ids.values()) + 1
                cells.append(self.text_shape(cell, box, cell_box))
        return container(OA_SPGR_CONTAINER, [self.group_header(shape, box, group_box)] + cells)


def slide_layout(outline):
    types = [ph for ph, _, _ in outline]
    if PT_CENTER_TITLE in types or PT_SUBTITLE in types:
        return SL_TITLE_SLIDE
    if PT_BODY in types:
        return SL_TITLE_BODY
    return SL_TITLE_ONLY if types else SL_BLANK


def master_style(text_type, levels, size, bullet):
    """A TextMasterStyleAtom: per level, paragraph and character exceptions."""
    body = struct.pack("<H", levels)
    for level in range(levels):
        if text_type >= TX_CENTER_BODY:  # types 5 and up name each level
            body += struct.pack("<H", level)
        if bullet:
            body += u32(0x00000081) + struct.pack("<HH", 0x0001, 0x2022)  # bullet on, "•"
        else:
            body += u32(0)
        body += u32(0x00030000) + struct.pack("<HH", 0, max(12, size - 4 * level))  # font 0, size
    return record(RT_TEXT_MASTER_STYLE_ATOM, body, inst=text_type)


def font_entity(index, face):
    name = face.encode("utf-16-le").ljust(64, b"\0")
    # charset 0 (ANSI) / 134 (GB2312); TrueType; variable pitch, swiss family.
    charset = 134 if index else 0
    return record(RT_FONT_ENTITY_ATOM, name + bytes([charset, 0, 0x04, 0x22]), inst=index)


def environment():
    return container(RT_ENVIRONMENT, [
        container(RT_FONT_COLLECTION, [font_entity(0, "Arial"), font_entity(1, "SimSun")]),
        record(RT_TEXT_SI_DEFAULTS_ATOM, u32(0)),
        master_style(TX_OTHER, 1, 18, False)])


def main_master():
    title_box, body_box = deckdesc.DEFAULT_BOX["title"], deckdesc.DEFAULT_BOX["body"]
    base = MASTER_DRAWING_ID << 10

    def ph(spid, box, position, placement, tx, text):
        return sp_container([
            fsp(SPT_RECTANGLE, spid, FSP_HAVE_ANCHOR | FSP_HAVE_SPT),
            fopt([(OPT_FILL_BOOLEANS, FILL_OFF), (OPT_LINE_BOOLEANS, LINE_OFF)]),
            client_anchor(box),
            container(OA_CLIENT_DATA, [placeholder_atom(position, placement)]),
            container(OA_CLIENT_TEXTBOX, text_atoms(text, tx))])

    shapes = [ph(base + 1, title_box, 0, PT_MASTER_TITLE, TX_TITLE, "Click to edit the title"),
              ph(base + 2, body_box, 1, PT_MASTER_BODY, TX_BODY, "Click to edit the text")]
    styles = [master_style(t, n, s, b) for t, n, s, b in
              [(TX_TITLE, 1, 40, False), (TX_BODY, 5, 28, True), (2, 1, 12, False),
               (TX_OTHER, 1, 18, False), (TX_CENTER_BODY, 1, 28, False),
               (TX_CENTER_TITLE, 1, 40, False), (7, 5, 24, True), (8, 5, 20, True)]]
    return container(RT_MAIN_MASTER, [
        slide_atom(SL_TITLE_BODY, [PT_MASTER_TITLE, PT_MASTER_BODY], 0, 0),
        *styles,
        drawing(MASTER_DRAWING_ID, shapes, [base + 1, base + 2], base + 3),
        color_scheme()])


class Deck:
    """Everything the document container needs about the slides as saved."""

    def __init__(self, slides):
        self.slides = slides
        self.png = deckdesc.tiny_png()
        self.blip = png_blip(self.png, hashlib.md5(self.png).digest())
        self.built = []
        self.drawings = [(MASTER_DRAWING_ID, 4, (MASTER_DRAWING_ID << 10) + 3)]
        for n, slide in enumerate(slides):
            drawing_id = MASTER_DRAWING_ID + 1 + n
            builder = DrawingBuilder(slide, drawing_id, 1)
            records, background = builder.build()
            every = [drawing_id << 10, background] + builder.spids
            self.drawings.append((drawing_id, len(every), max(every)))
            container_bytes = container(RT_SLIDE, [
                slide_atom(slide_layout(builder.outline), [p for p, _, _ in builder.outline],
                           MASTER_ID, 0x0007),
                drawing(drawing_id, records, builder.spids, background),
                color_scheme()])
            self.built.append((container_bytes, builder))

    def has_pictures(self):
        def walk(shapes):
            return any(s["kind"] == "picture" or (s["kind"] == "group" and walk(s["members"]))
                       for s in shapes)
        return any(walk(s) for s in self.slides)

    def document(self):
        children = [record(RT_DOCUMENT_ATOM, struct.pack(
            "<iiiiiiIIHHBBBB", 5760, 4320, 4320, 5760, 1, 2, 0, 0, 1, 0, 0, 0, 0, 1), ver=1),
            environment(),
            drawing_group(self.drawings, [(self.blip, 0)] if self.has_pictures() else []),
            container(RT_SLIDE_LIST_WITH_TEXT,
                      [slide_persist(MASTER_PERSIST, MASTER_ID, 0, False)], inst=1)]
        if self.built:
            entries = []
            for n, (_, builder) in enumerate(self.built):
                entries.append(slide_persist(FIRST_SLIDE_PERSIST + n, FIRST_SLIDE_ID + n,
                                             len(builder.outline), builder.non_outline_text))
                for index, (_, tx, text) in enumerate(builder.outline):
                    entries += text_atoms(text, tx, index)
            children.append(container(RT_SLIDE_LIST_WITH_TEXT, entries, inst=0))
        children.append(record(RT_END_DOCUMENT_ATOM))
        return container(RT_DOCUMENT, children)


def persist_directory(offsets):
    """offsets: {persist id: stream offset}; runs of consecutive ids share an entry."""
    body = b""
    ids = sorted(offsets)
    i = 0
    while i < len(ids):
        j = i
        while j + 1 < len(ids) and ids[j + 1] == ids[j] + 1 and j - i < 0xFFE:
            j += 1
        body += u32(ids[i] | ((j - i + 1) << 20)) + u32(*[offsets[k] for k in ids[i:j + 1]])
        i = j + 1
    return record(RT_PERSIST_DIRECTORY_ATOM, body)


def user_edit(last_slide_id, last_edit, directory_offset, seed):
    return record(RT_USER_EDIT_ATOM, u32(last_slide_id) + struct.pack("<HBB", 0, 0, 3)
                  + u32(last_edit, directory_offset, DOC_PERSIST, seed)
                  + struct.pack("<HH", 1, 0))


def current_user(edit_offset, user="Calvenne"):
    ansi = user.encode("latin-1")
    body = (u32(0x14, 0xE391C05F, edit_offset) + struct.pack("<HHBBH", len(ansi), 0x03F4, 3, 0, 0)
            + ansi + u32(8) + user.encode("utf-16-le"))
    return record(RT_CURRENT_USER_ATOM, body)


def build(deck):
    """Returns the compound file for a normalised deck description."""
    slides = list(deck["slides"])
    first = Deck(slides)
    stream = b""
    offsets = {}

    def put(persist_id, blob):
        nonlocal stream
        offsets[persist_id] = len(stream)
        stream += blob

    put(DOC_PERSIST, first.document())
    put(MASTER_PERSIST, main_master())
    for n, (blob, _) in enumerate(first.built):
        put(FIRST_SLIDE_PERSIST + n, blob)
    seed = FIRST_SLIDE_PERSIST + len(slides)
    later_has_pictures = False
    last_slide = FIRST_SLIDE_ID if slides else 0

    directory_offset = len(stream)
    stream += persist_directory(offsets)
    edit_offset = len(stream)
    stream += user_edit(last_slide, 0, directory_offset, seed)

    for changes in deck["edits"]:
        for index, slide in changes.items():
            slides[index] = slide
        later = Deck(slides)
        later_has_pictures = later_has_pictures or later.has_pictures()
        offsets = {}
        put(DOC_PERSIST, later.document())
        for index in sorted(changes):
            put(FIRST_SLIDE_PERSIST + index, later.built[index][0])
        directory_offset = len(stream)
        stream += persist_directory(offsets)
        previous, edit_offset = edit_offset, len(stream)
        stream += user_edit(last_slide, previous, directory_offset, seed)

    streams = [("Current User", current_user(edit_offset)), ("PowerPoint Document", stream)]
    if first.has_pictures() or later_has_pictures:
        streams.append(("Pictures", first.blip))
    return cfb.write_compound_file(streams, cfb.clsid_bytes(POWERPOINT_CLSID))


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: make_ppt.py DECK.json OUT.ppt\n")
        return 2
    data = build(deckdesc.load(argv[1]))
    with open(argv[2], "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
