"""Writes an OLE2 compound file (version 3, 512-byte sectors) holding
streams at the top level of the root storage.

Streams shorter than the 4096-byte cutoff go into the mini stream (64-byte
mini sectors, chained through the mini FAT); longer ones get whole sectors
chained through the FAT. Everything is laid out in one pass, so the writer
never needs a DIFAT sector: up to 109 FAT sectors (about 7 MB) fit in the
header, far more than any deck made for tests needs.
"""

import struct

SECTOR = 512
MINI_SECTOR = 64
MINI_CUTOFF = 4096
ENTRIES_PER_FAT_SECTOR = SECTOR // 4
DIR_ENTRY = 128

FREESECT = 0xFFFFFFFF
ENDOFCHAIN = 0xFFFFFFFE
FATSECT = 0xFFFFFFFD
NOSTREAM = 0xFFFFFFFF

SIGNATURE = bytes.fromhex("D0CF11E0A1B11AE1")


def clsid_bytes(text):
    """'{64818D10-4F9B-11CF-86EA-00AA00B929E8}' -> its 16-byte mixed-endian form."""
    parts = text.strip("{}").split("-")
    return (struct.pack("<IHH", int(parts[0], 16), int(parts[1], 16), int(parts[2], 16))
            + bytes.fromhex(parts[3] + parts[4]))


def _name_key(name):
    # Siblings are ordered by name length first, then by upper-cased code units.
    return (len(name), name.upper())


def _balanced_tree(indices, depth, colour_from, out):
    """Lays the sorted entries out as a balanced binary tree; returns the root.

    Every level that is full is black and the one partial level below it is
    red, which keeps the red-black rules (equal black height, no red child of
    a red node) without any rotations."""
    if not indices:
        return NOSTREAM
    mid = len(indices) // 2
    node = indices[mid]
    out[node]["left"] = _balanced_tree(indices[:mid], depth + 1, colour_from, out)
    out[node]["right"] = _balanced_tree(indices[mid + 1:], depth + 1, colour_from, out)
    out[node]["colour"] = 0 if depth >= colour_from else 1  # 0 red, 1 black
    return node


def _dir_entry(name, kind, colour, left, right, child, clsid, start, size):
    encoded = (name + "\0").encode("utf-16-le")
    if len(encoded) > 64:
        raise ValueError("stream name too long: %r" % name)
    return (encoded.ljust(64, b"\0")
            + struct.pack("<HBBIII", len(encoded), kind, colour, left, right, child)
            + clsid.ljust(16, b"\0")
            + struct.pack("<IQQIQ", 0, 0, 0, start, size))


def _pad(data, unit):
    return data + b"\0" * (-len(data) % unit)


def write_compound_file(streams, root_clsid=b""):
    """streams: list of (name, bytes) in any order. Returns the file as bytes."""
    names = [n for n, _ in streams]
    if len(set(n.upper() for n in names)) != len(names):
        raise ValueError("duplicate stream names")

    # Mini stream: small streams one after another, each rounded up to 64 bytes.
    mini_stream = b""
    mini_fat = []
    mini_start = {}
    for name, data in streams:
        if 0 < len(data) < MINI_CUTOFF:
            first = len(mini_stream) // MINI_SECTOR
            count = (len(data) + MINI_SECTOR - 1) // MINI_SECTOR
            mini_start[name] = first
            mini_fat += [first + i + 1 for i in range(count - 1)] + [ENDOFCHAIN]
            mini_stream += _pad(data, MINI_SECTOR)

    # Regular sectors: big streams, the mini stream, the mini FAT, the directory.
    body = []          # list of sector-aligned blobs in file order
    chains = []        # (first sector, sector count) for the FAT
    next_sector = 0

    def place(blob):
        nonlocal next_sector
        if not blob:
            return ENDOFCHAIN
        blob = _pad(blob, SECTOR)
        first, count = next_sector, len(blob) // SECTOR
        body.append(blob)
        chains.append((first, count))
        next_sector += count
        return first

    big_start = {}
    for name, data in streams:
        if len(data) >= MINI_CUTOFF:
            big_start[name] = place(data)
    mini_stream_start = place(mini_stream)
    mini_fat_blob = b"".join(struct.pack("<I", v) for v in mini_fat)
    mini_fat_start = place(mini_fat_blob)
    mini_fat_sectors = len(_pad(mini_fat_blob, SECTOR)) // SECTOR

    # Directory: the root first, then the streams, linked as the root's children.
    entries = [{"name": "Root Entry"}] + [{"name": n} for n in names]
    order = sorted(range(1, len(entries)), key=lambda i: _name_key(entries[i]["name"]))
    full_levels = (len(order) + 1).bit_length() - 1
    root_child = _balanced_tree(order, 0, full_levels, entries)
    directory = _dir_entry("Root Entry", 5, 1, NOSTREAM, NOSTREAM, root_child, root_clsid,
                           mini_stream_start, len(mini_stream))
    for i, (name, data) in enumerate(streams, start=1):
        e = entries[i]
        if not data:
            start = ENDOFCHAIN
        elif len(data) < MINI_CUTOFF:
            start = mini_start[name]
        else:
            start = big_start[name]
        directory += _dir_entry(name, 2, e["colour"], e["left"], e["right"], NOSTREAM, b"",
                                start, len(data))
    # Unused slots: an empty name, type 0, and no siblings or child.
    unused = (b"\0" * 64 + struct.pack("<HBBIII", 0, 0, 0, NOSTREAM, NOSTREAM, NOSTREAM)
              + b"\0" * 16 + struct.pack("<IQQIQ", 0, 0, 0, 0, 0))
    while len(directory) % SECTOR:
        directory += unused
    dir_start = place(directory)

    # The FAT covers every sector, its own included.
    fat_count = 1
    while fat_count * ENTRIES_PER_FAT_SECTOR < next_sector + fat_count:
        fat_count += 1
    if fat_count > 109:
        raise ValueError("file too large for a header-only DIFAT")
    fat = [FREESECT] * (fat_count * ENTRIES_PER_FAT_SECTOR)
    for first, count in chains:
        for s in range(first, first + count - 1):
            fat[s] = s + 1
        fat[first + count - 1] = ENDOFCHAIN
    fat_first = next_sector
    for s in range(fat_first, fat_first + fat_count):
        fat[s] = FATSECT
    body.append(b"".join(struct.pack("<I", v) for v in fat))

    difat = [fat_first + i for i in range(fat_count)] + [FREESECT] * (109 - fat_count)
    header = (SIGNATURE + b"\0" * 16
              + struct.pack("<HHHHH", 0x003E, 0x0003, 0xFFFE, 9, 6)
              + b"\0" * 6
              + struct.pack("<IIIIIIIII", 0, fat_count, dir_start, 0, MINI_CUTOFF,
                            mini_fat_start if mini_fat else ENDOFCHAIN, mini_fat_sectors,
                            ENDOFCHAIN, 0)
              + b"".join(struct.pack("<I", v) for v in difat))
    assert len(header) == SECTOR
    return header + b"".join(body)
