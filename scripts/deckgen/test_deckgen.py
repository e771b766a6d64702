#!/usr/bin/env python3
"""Self-check of the deck generators: reads what they write back with a
small compound-file walker of its own (not the writer's code), and with
zipfile / ElementTree for .pptx.

    python3 scripts/deckgen/test_deckgen.py
"""

import os
import struct
import sys
import tempfile
import unittest
import zipfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cfb  # noqa: E402
import deckdesc  # noqa: E402
import make_ppt  # noqa: E402
import make_pptx  # noqa: E402

END = 0xFFFFFFFE


def read_compound_file(data):
    """{stream name: bytes} for the streams in the root storage."""
    assert data[:8] == bytes.fromhex("D0CF11E0A1B11AE1")
    major, byte_order, shift, mini_shift = struct.unpack_from("<HHHH", data, 0x1A)
    assert (major, byte_order, shift, mini_shift) == (3, 0xFFFE, 9, 6)
    n_fat, dir_start, _, cutoff, minifat_start = struct.unpack_from("<IIIII", data, 0x2C)
    difat = struct.unpack_from("<109I", data, 0x4C)[:n_fat]

    def sector(n):
        return data[512 + n * 512: 512 + (n + 1) * 512]

    fat = []
    for s in difat:
        fat += struct.unpack("<128I", sector(s))

    def chain(start, table, limit=100000):
        out = []
        while start != END:
            out.append(start)
            assert len(out) < limit, "FAT loop"
            start = table[start]
        return out

    directory = b"".join(sector(s) for s in chain(dir_start, fat))
    entries = []
    for off in range(0, len(directory), 128):
        e = directory[off:off + 128]
        name_len, kind, _, left, right, child = struct.unpack_from("<HBBIII", e, 64)
        start, size = struct.unpack_from("<IQ", e, 116)
        name = e[:max(0, name_len - 2)].decode("utf-16-le")
        entries.append((name, kind, left, right, child, start, size))
    root = entries[0]
    assert root[0] == "Root Entry" and root[1] == 5
    mini_stream = b"".join(sector(s) for s in chain(root[5], fat))[:root[6]]
    mini_fat = []
    if minifat_start != END:
        for s in chain(minifat_start, fat):
            mini_fat += struct.unpack("<128I", sector(s))

    streams = {}

    def visit(i):
        if i == 0xFFFFFFFF:
            return
        name, kind, left, right, _, start, size = entries[i]
        visit(left)
        assert kind == 2
        if size == 0:
            blob = b""
        elif size < cutoff:
            blob = b"".join(mini_stream[m * 64:(m + 1) * 64] for m in chain(start, mini_fat))
        else:
            blob = b"".join(sector(s) for s in chain(start, fat))
        streams[name] = blob[:size]
        visit(right)

    visit(root[4])
    return streams


def records(blob, start=0, end=None):
    """(type, instance, payload offset, length) of the records in blob[start:end]."""
    end = len(blob) if end is None else end
    while start < end:
        ver_inst, rec_type, length = struct.unpack_from("<HHI", blob, start)
        yield rec_type, ver_inst >> 4, start + 8, length
        start += 8 + length


def user_edits(streams):
    """Walks the edit chain from "Current User"; returns (edit offsets, persist map)."""
    doc = streams["PowerPoint Document"]
    current = streams["Current User"]
    token, offset = struct.unpack_from("<II", current, 12)
    assert token == 0xE391C05F
    offsets, persist = [], {}
    while True:
        rec_type, _, body, _ = next(records(doc, offset))
        assert rec_type == 0x0FF5
        offsets.append(offset)
        last, directory = struct.unpack_from("<II", doc, body + 8)
        rec_type, _, dir_body, dir_len = next(records(doc, directory))
        assert rec_type == 0x1772
        pos = dir_body
        while pos < dir_body + dir_len:
            head, = struct.unpack_from("<I", doc, pos)
            first, count = head & 0xFFFFF, head >> 20
            for k in range(count):
                persist.setdefault(first + k, struct.unpack_from("<I", doc, pos + 4 + 4 * k)[0])
            pos += 4 + 4 * count
        if last == 0:
            return offsets, persist
        offset = last


DECK = {"slides": [
    [{"kind": "title", "text": "Title one"}, {"kind": "body", "text": "a\rb\u000bc"}],
    [{"kind": "picture"}, {"kind": "textbox", "text": "欢迎"}],
    [],
]}


class CompoundFileTest(unittest.TestCase):
    def test_streams_read_back_on_both_sides_of_the_cutoff(self):
        sizes = [0, 1, 64, 65, 4095, 4096, 4097, 70000]
        streams = [("s%d" % n, bytes((i * 7 + n) & 0xFF for i in range(n))) for n in sizes]
        got = read_compound_file(cfb.write_compound_file(streams))
        self.assertEqual(got, dict(streams))


class PptTest(unittest.TestCase):
    def streams(self, deck):
        return read_compound_file(make_ppt.build(deckdesc.normalise(deck)))

    def test_document_is_reached_through_the_edit_chain(self):
        streams = self.streams(DECK)
        self.assertEqual(set(streams), {"Current User", "PowerPoint Document", "Pictures"})
        offsets, persist = user_edits(streams)
        self.assertEqual(len(offsets), 1)
        doc = streams["PowerPoint Document"]
        self.assertEqual(next(records(doc, persist[1]))[0], 0x03E8)   # DocumentContainer
        self.assertEqual(next(records(doc, persist[2]))[0], 0x03F8)   # MainMaster
        for n in range(3):
            self.assertEqual(next(records(doc, persist[3 + n]))[0], 0x03EE)  # Slide

    def test_slide_list_holds_placeholder_text_in_order(self):
        doc = self.streams(DECK)["PowerPoint Document"]
        _, persist = user_edits(self.streams(DECK))
        _, _, body, length = next(records(doc, persist[1]))
        lists = [(inst, b, n) for t, inst, b, n in records(doc, body, body + length)
                 if t == 0x0FF0]
        slide_list = [r for r in lists if r[0] == 0][0]
        seen = [(t, inst, doc[b:b + n]) for t, inst, b, n in
                records(doc, slide_list[1], slide_list[1] + slide_list[2]) if t != 0x0FA1]
        self.assertEqual([t for t, _, _ in seen],
                         [0x03F3, 0x0F9F, 0x0FA8, 0x0F9F, 0x0FA8, 0x03F3, 0x03F3])
        self.assertEqual(seen[2][2], b"Title one")
        self.assertEqual(seen[4][2], b"a\rb\x0bc")
        self.assertEqual([inst for t, inst, _ in seen if t == 0x0F9F], [0, 1])

    def test_second_edit_overrides_the_slide_and_points_back(self):
        deck = dict(DECK, edits=[{"slides": {"1": [{"kind": "title", "text": "Replaced"}]}}])
        streams = self.streams(deck)
        offsets, persist = user_edits(streams)
        self.assertEqual(len(offsets), 2)
        self.assertGreater(offsets[0], offsets[1])
        doc = streams["PowerPoint Document"]
        self.assertIn(b"Replaced", doc[persist[1]:])
        self.assertIn(b"Title one", doc[:offsets[1]])

    def test_empty_deck_has_no_slide_list(self):
        streams = self.streams({"slides": []})
        _, persist = user_edits(streams)
        self.assertEqual(sorted(persist), [1, 2])


class PptxTest(unittest.TestCase):
    def test_package_lists_slides_and_their_shapes(self):
        ns = {"p": "http://schemas.openxmlformats.org/presentationml/2006/main",
              "a": "http://schemas.openxmlformats.org/drawingml/2006/main"}
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "deck.pptx")
            make_pptx.build(deckdesc.normalise(DECK), path)
            with zipfile.ZipFile(path) as z:
                self.assertIsNone(z.testzip())
                pres = ET.fromstring(z.read("ppt/presentation.xml"))
                self.assertEqual(len(pres.findall("p:sldIdLst/p:sldId", ns)), 3)
                slide1 = ET.fromstring(z.read("ppt/slides/slide1.xml"))
                paras = [["".join(t.text for t in p.iter("{%s}t" % ns["a"]))
                          for p in sp.iter("{%s}p" % ns["a"])]
                         for sp in slide1.find("p:cSld/p:spTree", ns).findall("p:sp", ns)]
                self.assertEqual(paras, [["Title one"], ["a", "bc"]])
                self.assertEqual(len(list(slide1.iter("{%s}br" % ns["a"]))), 1)
                slide2 = z.read("ppt/slides/slide2.xml").decode()
                self.assertLess(slide2.index("<p:pic>"), slide2.index("欢迎"))
                self.assertIn("ppt/media/image1.png", z.namelist())


if __name__ == "__main__":
    unittest.main()
