#!/usr/bin/env python3
"""Copies .pptx decks into a seed folder as uncompressed ("stored") ZIPs.

A deflated part turns almost every mutation into a broken deflate stream, so
the fuzzer rarely gets past the ZIP layer. Stored copies keep the XML bytes
in the clear, where mutations reach the relationship, presentation, slide,
layout, master, theme and drawing readers. Only the parts the reader visits
are kept (pictures are not), to keep seeds small.

    make_stored_seeds.py ../shared/corpus /tmp/pptx-stored-seeds
"""
import pathlib
import sys
import zipfile


def wanted(name: str) -> bool:
    return (name.endswith(".rels") or name.endswith("presentation.xml")
            or "/slides/slide" in name or "/slideLayouts/" in name
            or "/slideMasters/" in name or "/theme/" in name
            or name.endswith("tableStyles.xml") or "/diagrams/" in name
            or "/drawings/" in name)


def main(source: str, target: str, max_bytes: int = 120000) -> None:
    out_dir = pathlib.Path(target)
    out_dir.mkdir(parents=True, exist_ok=True)
    for deck in sorted(pathlib.Path(source).glob("*.pptx")):
        try:
            with zipfile.ZipFile(deck) as package:
                parts = [(i.filename, package.read(i)) for i in package.infolist()
                         if wanted(i.filename)]
        except (zipfile.BadZipFile, OSError, EOFError, ValueError):
            continue  # damaged decks are seeds as they are, not as stored copies
        if sum(len(data) for _, data in parts) > max_bytes:
            continue
        with zipfile.ZipFile(out_dir / (deck.stem + ".stored.pptx"), "w",
                             zipfile.ZIP_STORED) as seed:
            for name, data in parts:
                seed.writestr(name, data)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
