"""Record builders for the "PowerPoint Document" stream: the 8-byte record
header shared by PowerPoint and OfficeArt records, text atoms, and the
OfficeArt pieces a shape is made of."""

import struct

# PowerPoint record types.
RT_DOCUMENT = 0x03E8
RT_DOCUMENT_ATOM = 0x03E9
RT_END_DOCUMENT_ATOM = 0x03EA
RT_SLIDE = 0x03EE
RT_SLIDE_ATOM = 0x03EF
RT_ENVIRONMENT = 0x03F2
RT_SLIDE_PERSIST_ATOM = 0x03F3
RT_MAIN_MASTER = 0x03F8
RT_DRAWING_GROUP = 0x040B
RT_DRAWING = 0x040C
RT_FONT_COLLECTION = 0x07D5
RT_COLOR_SCHEME_ATOM = 0x07F0
RT_OE_PLACEHOLDER_ATOM = 0x0BC3
RT_OUTLINE_TEXT_REF_ATOM = 0x0F9E
RT_TEXT_HEADER_ATOM = 0x0F9F
RT_TEXT_CHARS_ATOM = 0x0FA0
RT_STYLE_TEXT_PROP_ATOM = 0x0FA1
RT_TEXT_MASTER_STYLE_ATOM = 0x0FA3
RT_TEXT_BYTES_ATOM = 0x0FA8
RT_TEXT_SI_DEFAULTS_ATOM = 0x0FA9
RT_FONT_ENTITY_ATOM = 0x0FB7
RT_SLIDE_LIST_WITH_TEXT = 0x0FF0
RT_USER_EDIT_ATOM = 0x0FF5
RT_CURRENT_USER_ATOM = 0x0FF6
RT_PERSIST_DIRECTORY_ATOM = 0x1772

# OfficeArt record types.
OA_DGG_CONTAINER = 0xF000
OA_BSTORE_CONTAINER = 0xF001
OA_DG_CONTAINER = 0xF002
OA_SPGR_CONTAINER = 0xF003
OA_SP_CONTAINER = 0xF004
OA_FDGG = 0xF006
OA_FBSE = 0xF007
OA_FDG = 0xF008
OA_FSPGR = 0xF009
OA_FSP = 0xF00A
OA_FOPT = 0xF00B
OA_CLIENT_TEXTBOX = 0xF00D
OA_CHILD_ANCHOR = 0xF00F
OA_CLIENT_ANCHOR = 0xF010
OA_CLIENT_DATA = 0xF011
OA_BLIP_PNG = 0xF01E
OA_SPLIT_MENU_COLORS = 0xF11E

# OfficeArtFSP flags.
FSP_GROUP = 0x001
FSP_CHILD = 0x002
FSP_PATRIARCH = 0x004
FSP_HAVE_ANCHOR = 0x200
FSP_BACKGROUND = 0x400
FSP_HAVE_SPT = 0x800

# Shape types (msospt).
SPT_NONE = 0
SPT_RECTANGLE = 1
SPT_LINE = 20
SPT_PICTURE_FRAME = 75
SPT_TEXTBOX = 202

# Text types of a TextHeaderAtom.
TX_TITLE, TX_BODY, TX_OTHER, TX_CENTER_BODY, TX_CENTER_TITLE = 0, 1, 4, 5, 6

# Placeholder types.
PT_MASTER_TITLE, PT_MASTER_BODY = 0x01, 0x02
PT_TITLE, PT_BODY, PT_CENTER_TITLE, PT_SUBTITLE = 0x0D, 0x0E, 0x0F, 0x10

# Property ids for OfficeArtFOPT.
OPT_FILL_COLOR = 0x0181
OPT_FILL_BOOLEANS = 0x01BF
OPT_LINE_COLOR = 0x01C0
OPT_LINE_BOOLEANS = 0x01FF
OPT_SHAPE_BOOLEANS = 0x033F
OPT_WRAP_TEXT = 0x0085
OPT_PIB = 0x4104  # picture index into the BLIP store (fBid set)

FILL_OFF = 0x00100000
FILL_ON = 0x00100010
LINE_OFF = 0x00080000
LINE_ON = 0x00080008

MASTER_UNITS_PER_POINT = 8  # 576 per inch


def record(rec_type, payload=b"", ver=0, inst=0):
    return struct.pack("<HHI", (inst << 4) | ver, rec_type, len(payload)) + payload


def container(rec_type, children, inst=0):
    return record(rec_type, b"".join(children), ver=0xF, inst=inst)


def u32(*values):
    return struct.pack("<%dI" % len(values), *values)


# ---- text ---------------------------------------------------------------

def text_atoms(text, text_type, index=0):
    """TextHeaderAtom, the characters, and a StyleTextPropAtom with one run.

    In the slide list, the header's instance carries the text's index among
    the slide's texts, as PowerPoint writes it; LibreOffice looks outline
    text up by that number rather than by counting headers. Characters that all fit in one byte go into a TextBytesAtom (the low byte
    of each UTF-16 code unit), anything wider into a TextCharsAtom."""
    out = [record(RT_TEXT_HEADER_ATOM, u32(text_type), inst=index)]
    if text:
        units = text.encode("utf-16-le")
        if all(ord(ch) < 0x100 for ch in text):
            out.append(record(RT_TEXT_BYTES_ATOM, text.encode("latin-1")))
        else:
            out.append(record(RT_TEXT_CHARS_ATOM, units))
    out.append(style_text_prop(len(text.encode("utf-16-le")) // 2))
    return out


def style_text_prop(units):
    """One paragraph run and one character run with no overrides. Runs cover
    the text plus the paragraph mark the format counts after the last char."""
    count = units + 1
    pf_run = u32(count) + struct.pack("<H", 0) + u32(0)
    cf_run = u32(count) + u32(0)
    return record(RT_STYLE_TEXT_PROP_ATOM, pf_run + cf_run)


# ---- OfficeArt ----------------------------------------------------------

def fsp(shape_type, spid, flags):
    return record(OA_FSP, u32(spid, flags), ver=2, inst=shape_type)


def fopt(props):
    """props: list of (opid, value) with simple values only, written sorted."""
    props = sorted(props, key=lambda p: p[0] & 0x3FFF)
    body = b"".join(struct.pack("<HI", pid, value) for pid, value in props)
    return record(OA_FOPT, body, ver=3, inst=len(props))


def master_rect(box):
    """Points [x, y, w, h] -> master units (left, top, right, bottom)."""
    x, y, w, h = (round(v * MASTER_UNITS_PER_POINT) for v in box)
    return x, y, x + w, y + h


def client_anchor(box):
    left, top, right, bottom = master_rect(box)
    # SmallRectStruct: top, left, right, bottom.
    return record(OA_CLIENT_ANCHOR, struct.pack("<4h", top, left, right, bottom))


def child_anchor(box):
    left, top, right, bottom = master_rect(box)
    return record(OA_CHILD_ANCHOR, struct.pack("<4i", left, top, right, bottom))


def fspgr(box):
    left, top, right, bottom = master_rect(box) if box else (0, 0, 0, 0)
    return record(OA_FSPGR, struct.pack("<4i", left, top, right, bottom), ver=1)


def placeholder_atom(position, placement):
    return record(RT_OE_PLACEHOLDER_ATOM, u32(position) + struct.pack("<BBH", placement, 0, 0))


def outline_text_ref(index):
    return record(RT_OUTLINE_TEXT_REF_ATOM, u32(index))


def sp_container(children):
    return container(OA_SP_CONTAINER, children)


def background_shape(spid):
    return sp_container([
        fsp(SPT_RECTANGLE, spid, FSP_BACKGROUND | FSP_HAVE_SPT),
        fopt([(OPT_FILL_COLOR, 0x08000000),  # scheme colour 0: the background
              (OPT_FILL_BOOLEANS, FILL_ON),
              (OPT_LINE_BOOLEANS, LINE_OFF),
              (OPT_SHAPE_BOOLEANS, 0x00010001)]),  # fBackground
    ])


def drawing(drawing_id, shape_records, spids, background_spid):
    """A DrawingContainer: the patriarch group, its shapes, the background."""
    patriarch_spid = drawing_id << 10
    patriarch = sp_container([fspgr(None),
                              fsp(SPT_NONE, patriarch_spid, FSP_GROUP | FSP_PATRIARCH)])
    group = container(OA_SPGR_CONTAINER, [patriarch] + shape_records)
    every = [patriarch_spid, background_spid] + spids
    fdg = record(OA_FDG, u32(len(every), max(every)), inst=drawing_id)
    dg = container(OA_DG_CONTAINER, [fdg, group, background_shape(background_spid)])
    return container(RT_DRAWING, [dg])


def drawing_group(drawings, blips):
    """drawings: list of (drawing id, shape count, highest spid);
    blips: list of (BLIP record bytes, offset in the Pictures stream)."""
    spid_max = max(top for _, _, top in drawings) + 1
    head = u32(spid_max, len(drawings) + 1, sum(n for _, n, _ in drawings), len(drawings))
    clusters = b"".join(u32(dg, (top & 0x3FF) + 1) for dg, _, top in drawings)
    children = [record(OA_FDGG, head + clusters)]
    if blips:
        entries = []
        for blip, offset in blips:
            uid = blip[8:24]
            fbse = (bytes([6, 6]) + uid + struct.pack("<H", 0xFF)
                    + u32(len(blip), 1, offset) + bytes([0, 0, 0, 0]))
            entries.append(record(OA_FBSE, fbse, ver=2, inst=6))
        children.append(container(OA_BSTORE_CONTAINER, entries, inst=len(entries)))
    children.append(fopt([(OPT_FILL_COLOR, 0x08000004), (OPT_LINE_COLOR, 0x08000001)]))
    children.append(record(OA_SPLIT_MENU_COLORS,
                           u32(0x0800000D, 0x0800000C, 0x08000017, 0x100000F7), inst=4))
    return container(RT_DRAWING_GROUP, [container(OA_DGG_CONTAINER, children)])


def png_blip(png, uid):
    """An OfficeArtBlipPNG record holding one UID and the PNG file."""
    return record(OA_BLIP_PNG, uid + b"\xff" + png, inst=0x6E0)


# ---- slide-level atoms --------------------------------------------------

def slide_atom(geom, placeholder_types, master_id, flags):
    types = bytes(placeholder_types[:8]).ljust(8, b"\0")
    return record(RT_SLIDE_ATOM, u32(geom) + types + u32(master_id, 0)
                  + struct.pack("<HH", flags, 0), ver=2)


def color_scheme():
    colours = [(0xFF, 0xFF, 0xFF), (0x00, 0x00, 0x00), (0x80, 0x80, 0x80), (0x00, 0x00, 0x00),
               (0xDD, 0xEE, 0xFF), (0x33, 0x66, 0x99), (0x00, 0x99, 0x66), (0xCC, 0x66, 0x00)]
    return record(RT_COLOR_SCHEME_ATOM,
                  b"".join(bytes([r, g, b, 0]) for r, g, b in colours), inst=1)


def slide_persist(persist_id, slide_id, texts, non_outline):
    flags = 0x4 if non_outline else 0
    return record(RT_SLIDE_PERSIST_ATOM, u32(persist_id, flags, texts, slide_id, 0))
