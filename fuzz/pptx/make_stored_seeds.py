#!/usr/bin/env python3
"""Copies .pptx decks into a seed folder as uncompressed ("stored") ZIPs.

A deflated part turns almost every mutation into a broken deflate stream, so
the fuzzer rarely gets past the ZIP layer. Stored copies keep the XML bytes
in the clear, where mutations reach the relationship, presentation, slide,
layout, master, theme and drawing readers. Only the parts the reader visits
are kept (pictures are not), to keep seeds small.

    make_stored_seeds.py ../shared/corpus /tmp/pptx-stored-seeds

With --one-slide each copy keeps only the deck's first slide, that slide's
layout and drawings, the masters, the first theme and the table styles. Parts
over 6,000 bytes (masters and themes, mostly) stay deflated and the rest are
stored, and copies over --max-bytes are left out. Such seeds fit a small
-max_len, which is what makes long runs fast, yet still reach every reader:

    make_stored_seeds.py --one-slide --max-bytes 24576 ../shared/corpus /tmp/pptx-small-seeds
"""
import argparse
import pathlib
import re
import zipfile

DEFLATE_OVER = 6000


def wanted(name: str) -> bool:
    return (name.endswith(".rels") or name.endswith("presentation.xml")
            or "/slides/slide" in name or "/slideLayouts/" in name
            or "/slideMasters/" in name or "/theme/" in name
            or name.endswith("tableStyles.xml") or "/diagrams/" in name
            or "/drawings/" in name)


def all_parts(package: zipfile.ZipFile) -> dict:
    return {i.filename: package.read(i) for i in package.infolist() if wanted(i.filename)}


def rels_of(part: str) -> str:
    folder, _, name = part.rpartition("/")
    return f"{folder}/_rels/{name}.rels"


def target_of(rels: bytes, rel_id: bytes):
    for relationship in re.findall(rb"<Relationship\b[^>]*>", rels):
        if re.search(rb'\bId="%s"' % re.escape(rel_id), relationship):
            target = re.search(rb'\bTarget="([^"]+)"', relationship)
            return target.group(1).decode() if target else None
    return None


def resolve(folder: str, target: str) -> str:
    """The part name a relationship target in `folder` points at."""
    parts = [] if target.startswith("/") else folder.split("/")
    for step in target.lstrip("/").split("/"):
        if step == "..":
            parts = parts[:-1]
        elif step not in ("", "."):
            parts.append(step)
    return "/".join(parts)


def first_slide_parts(package: zipfile.ZipFile):
    """The parts a one-slide copy keeps, or None when the deck has no slide
    the regular expressions below can follow (such decks are left out)."""
    names = set(package.namelist())
    presentation = package.read("ppt/presentation.xml")
    presentation_rels = package.read("ppt/_rels/presentation.xml.rels")
    slide_ids = re.findall(rb"<p:sldId\b[^>]*/>", presentation)
    if not slide_ids:
        return None
    rel_id = re.search(rb'r:id="([^"]+)"', slide_ids[0])
    target = rel_id and target_of(presentation_rels, rel_id.group(1))
    if not target:
        return None
    slide = resolve("ppt", target)
    if slide not in names:
        return None
    # The copy lists its one slide only, so the reader does not fail on the
    # slides that were left out.
    presentation = re.sub(rb"<p:sldIdLst>.*?</p:sldIdLst>",
                          lambda _: b"<p:sldIdLst>" + slide_ids[0] + b"</p:sldIdLst>",
                          presentation, flags=re.S)
    kept = {"_rels/.rels": package.read("_rels/.rels"),
            "ppt/presentation.xml": presentation,
            "ppt/_rels/presentation.xml.rels": presentation_rels}
    for name in names:
        if (name == slide or "/slideMasters/" in name or name == "ppt/theme/theme1.xml"
                or name.endswith("tableStyles.xml")):
            kept[name] = package.read(name)
    slide_rels = rels_of(slide)
    if slide_rels in names:
        kept[slide_rels] = package.read(slide_rels)
        for target in re.findall(rb'\bTarget="([^"]+)"', kept[slide_rels]):
            part = resolve(slide.rpartition("/")[0], target.decode())
            if part in names and ("/slideLayouts/" in part or "/diagrams/" in part
                                  or "/drawings/" in part):
                kept[part] = package.read(part)
                if "/slideLayouts/" in part and rels_of(part) in names:
                    kept[rels_of(part)] = package.read(rels_of(part))
    return kept


def main() -> None:
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("source")
    arguments.add_argument("target")
    arguments.add_argument("--one-slide", action="store_true")
    arguments.add_argument("--max-bytes", type=int, default=120000)
    options = arguments.parse_args()
    out_dir = pathlib.Path(options.target)
    out_dir.mkdir(parents=True, exist_ok=True)
    suffix = ".slide1.pptx" if options.one_slide else ".stored.pptx"
    for deck in sorted(pathlib.Path(options.source).glob("*.pptx")):
        try:
            with zipfile.ZipFile(deck) as package:
                parts = first_slide_parts(package) if options.one_slide else all_parts(package)
        except (zipfile.BadZipFile, KeyError, OSError, EOFError, ValueError):
            continue  # damaged decks are seeds as they are, not as stored copies
        if not parts:
            continue
        seed_path = out_dir / (deck.stem + suffix)
        with zipfile.ZipFile(seed_path, "w", zipfile.ZIP_STORED) as seed:
            for name, data in parts.items():
                deflated = options.one_slide and len(data) > DEFLATE_OVER
                seed.writestr(name, data, zipfile.ZIP_DEFLATED if deflated else zipfile.ZIP_STORED)
        if seed_path.stat().st_size > options.max_bytes:
            seed_path.unlink()


if __name__ == "__main__":
    main()
