#!/usr/bin/env python3
"""Writes small decks crafted to make a reader spend far more time or memory
than their size suggests, through their text and XML (pictures are another
script's):

    make_text_attacks.py OUT_FOLDER
    make_text_attacks.py --seeds OUT_FOLDER

Each deck is named after its attack:

  long-paragraph.pptx      one paragraph of 60 MB of words
  long-paragraph.ppt       one paragraph of 6 MB (a .ppt is not compressed,
                           and the tree's compound file writer stops at 7 MB)
  line-breaks.pptx         one paragraph with a million line breaks
  line-breaks.ppt          the same in a .ppt text box
  empty-runs.pptx          one paragraph of two million runs without text
  empty-paragraphs.pptx    a text box of a million empty paragraphs
  many-frames.pptx         64 text boxes of 65,536 empty paragraphs each
  long-frames.pptx         480 text boxes of 131,000 characters each
  attributes.pptx          one element with 470 KB of attributes
  namespaces.pptx          5 MB of namespace declarations on a slide's root,
                           over a thousand text boxes
  nested-namespaces.pptx   200 nested elements of 250 namespace declarations
                           each, around a thousand text boxes
  one-slide-listed.pptx    a deck listing one slide 32,767 times

With --seeds the .pptx decks come just beyond the reader's bounds instead,
each under 24 KB with its XML stored rather than deflated where it fits, as
seeds for fuzz/pptx (many-frames.pptx and long-frames.pptx, slow to read at
any size that reaches their bounds, are left out).

The decks are made with scripts/deckgen (one master, one layout, one theme)
and, where the attack is in the XML itself, a part of that deck rewritten.
Regenerating gives identical bytes.
"""

import io
import os
import re
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts", "deckgen"))

import deckdesc  # noqa: E402
import make_ppt  # noqa: E402
import make_pptx  # noqa: E402

SLIDE = "ppt/slides/slide1.xml"
TEXT_BOX = [36, 36, 648, 468]
SEED_BYTES = 24 * 1024

# The size of each attack: as the review made it, and just beyond the
# reader's bounds (DeckLimits) for fuzzing seeds.
REVIEW = {"paragraph": 60 * 1000 * 1000, "ppt paragraph": 6 * 1000 * 1000,
          "breaks": 1000000, "runs": 2000000, "paragraphs": 1000000,
          "frames": (64, 65536), "long frames": (480, 131000), "attribute bytes": 470 * 1024,
          "namespace bytes": 5 * 1024 * 1024, "nest": (200, 250), "boxes": 1000,
          "listed": 32767}
SEEDS = {"paragraph": 140000, "breaks": 4200, "runs": 140000, "paragraphs": 70000,
         "attribute bytes": 260 * len(' x00000="1"'),
         "namespace bytes": 130 * len(' xmlns:z="urn:z"'), "nest": (2, 70), "boxes": 2,
         "listed": 1030}


def words(size):
    """`size` characters of short words, which a layout wraps into lines."""
    sentence = "The quick brown fox jumps over the lazy dog. "
    return (sentence * (size // len(sentence) + 1))[:size]


def text_deck(text):
    return deckdesc.normalise([[{"kind": "textbox", "box": TEXT_BOX, "text": text}]])


def boxes_deck(count):
    return deckdesc.normalise([[{"kind": "textbox", "box": [36 + i % 600, 36 + i % 400, 72, 36],
                                 "text": "box %d" % i} for i in range(count)]])


def pptx_bytes(deck):
    out = io.BytesIO()
    make_pptx.build(deck, out)
    return out.getvalue()


def with_parts(pptx, replaced, stored=False):
    """The package with some parts' contents replaced, entries in their order."""
    out = io.BytesIO()
    with zipfile.ZipFile(io.BytesIO(pptx)) as source, \
            zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as target:
        for info in source.infolist():
            data = replaced.get(info.filename)
            content = source.read(info) if data is None else data.encode("utf-8")
            info.compress_type = zipfile.ZIP_STORED if stored else zipfile.ZIP_DEFLATED
            target.writestr(info, content)
    return out.getvalue()


def slide_xml(pptx):
    with zipfile.ZipFile(io.BytesIO(pptx)) as package:
        return package.read(SLIDE).decode("utf-8")


def one_paragraph_of(content):
    """A text-box slide whose one paragraph holds `content` (DrawingML)."""
    pptx = pptx_bytes(text_deck("MARKER"))
    xml = slide_xml(pptx)
    run = xml[xml.index("<a:r>"):xml.index("</a:r>") + len("</a:r>")]
    return with_parts(pptx, {SLIDE: xml.replace(run, content)})


def many_frames(boxes, paragraphs):
    pptx = pptx_bytes(boxes_deck(boxes))
    empty = "<a:p/>" * paragraphs
    xml = re.sub("<a:t>box [0-9]+</a:t></a:r></a:p>",
                 lambda _: "<a:t>box</a:t></a:r></a:p>" + empty, slide_xml(pptx))
    return with_parts(pptx, {SLIDE: xml})


def long_frames(boxes, characters):
    pptx = pptx_bytes(boxes_deck(boxes))
    text = "<a:t>%s</a:t>" % words(characters)
    xml = re.sub("<a:t>box [0-9]+</a:t>", lambda _: text, slide_xml(pptx))
    return with_parts(pptx, {SLIDE: xml})


def attributes(size):
    # Names of one length, so that comparing two of them takes a look at
    # their characters, not only their lengths.
    count = size // len(' x00000="1"')
    own = "".join(' x%05d="1"' % i for i in range(count))
    return one_paragraph_of('<a:r><a:rPr lang="en-US"%s/><a:t>attributes</a:t></a:r>' % own)


def namespaces(size, boxes):
    # A prefix of the length of those the slide uses, declared after them
    # (so that each look-up walks past every one) and over again: the
    # reader takes a prefix declared twice in one element.
    flood = ' xmlns:z="urn:z"' * (size // len(' xmlns:z="urn:z"'))
    pptx = pptx_bytes(boxes_deck(boxes))
    xml = slide_xml(pptx)
    root_end = xml.index(">", xml.index("<p:sld "))
    return with_parts(pptx, {SLIDE: xml[:root_end] + flood + xml[root_end:]})


def nested_namespaces(nest, boxes):
    depth, each = nest
    pptx = pptx_bytes(boxes_deck(boxes))
    xml = slide_xml(pptx)
    opening = ('<p:custDataLst%s>' % (' xmlns:z="urn:z"' * each)) * depth
    tree_start = xml.index("<p:sp>")
    tree_end = xml.rindex("</p:sp>") + len("</p:sp>")
    # Unknown to the shape tree, the nest is stepped over; the XML reader
    # still looks up the prefix of every element in it.
    nest = opening + xml[tree_start:tree_end] + "</p:custDataLst>" * depth
    return with_parts(pptx, {SLIDE: xml[:tree_start] + nest + xml[tree_start:]})


def slides_listed(count):
    pptx = pptx_bytes(text_deck("one slide, listed %d times" % count))
    with zipfile.ZipFile(io.BytesIO(pptx)) as package:
        presentation = package.read("ppt/presentation.xml").decode("utf-8")
    listed = "".join('<p:sldId id="%d" r:id="rId10"/>' % (256 + i) for i in range(count))
    start = presentation.index("<p:sldIdLst>") + len("<p:sldIdLst>")
    end = presentation.index("</p:sldIdLst>")
    return with_parts(pptx, {"ppt/presentation.xml":
                             presentation[:start] + listed + presentation[end:]})


def decks(size):
    made = {
        "long-paragraph.pptx": lambda: pptx_bytes(text_deck(words(size["paragraph"]))),
        "line-breaks.pptx": lambda: pptx_bytes(text_deck("x" + "\x0b" * size["breaks"])),
        "empty-runs.pptx": lambda: one_paragraph_of("<a:r><a:rPr/></a:r>" * size["runs"]),
        "empty-paragraphs.pptx": lambda: pptx_bytes(text_deck("\r" * size["paragraphs"])),
        "attributes.pptx": lambda: attributes(size["attribute bytes"]),
        "namespaces.pptx": lambda: namespaces(size["namespace bytes"], size["boxes"]),
        "nested-namespaces.pptx": lambda: nested_namespaces(size["nest"], size["boxes"]),
        "one-slide-listed.pptx": lambda: slides_listed(size["listed"]),
    }
    if "frames" in size:
        made["many-frames.pptx"] = lambda: many_frames(*size["frames"])
        made["long-frames.pptx"] = lambda: long_frames(*size["long frames"])
    if "ppt paragraph" in size:
        made["long-paragraph.ppt"] = lambda: make_ppt.build(text_deck(words(size["ppt paragraph"])))
        made["line-breaks.ppt"] = lambda: make_ppt.build(text_deck("x" + "\x0b" * size["breaks"]))
    return made


def seed(data):
    """The deck with its XML stored, where that keeps it a seed's size."""
    stored = with_parts(data, {}, stored=True)
    return stored if len(stored) <= SEED_BYTES else data


def main(argv):
    seeds = "--seeds" in argv[1:]
    folders = [a for a in argv[1:] if a != "--seeds"]
    if len(folders) != 1:
        sys.stderr.write("usage: make_text_attacks.py [--seeds] OUT_FOLDER\n")
        return 2
    os.makedirs(folders[0], exist_ok=True)
    for name, make in decks(SEEDS if seeds else REVIEW).items():
        data = seed(make()) if seeds else make()
        with open(os.path.join(folders[0], name), "wb") as f:
            f.write(data)
        print("%-24s %9d bytes" % (name, len(data)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
