#!/usr/bin/env python3
"""Writes the small TrueType fonts of fuzz/corpus/Font: a few square glyphs with a character map,
metrics, an old kerning table and GPOS class kerning, the parts of a font the game's text reads.
Real fonts are 100 KB and more; these keep the corpus small. Usage: make_fuzz_fonts.py FOLDER"""
import struct
import sys


def table_checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def font_file(tables):
    tags = sorted(tables)
    n = len(tags)
    out = struct.pack(">IHHHH", 0x00010000, n, 16, 0, n * 16 - 16)
    offset = 12 + 16 * n
    directory, body = b"", b""
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag.encode(), table_checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    return out + directory + body


def square_glyph(size):
    # One contour of four on-curve points: flags 1, coordinates as 16-bit deltas.
    points = [(0, 0), (size, 0), (size, size), (0, size)]
    glyph = struct.pack(">hhhhh", 1, 0, 0, size, size) + struct.pack(">HH", 3, 0) + bytes([1] * 4)
    x = y = 0
    for px, _ in points:
        glyph += struct.pack(">h", px - x)
        x = px
    for _, py in points:
        glyph += struct.pack(">h", py - y)
        y = py
    return glyph


def make_font(codepoints, with_gpos):
    glyphs = [b""] + [square_glyph(200 + 50 * i) for i in range(len(codepoints))]
    num = len(glyphs)
    glyf, loca = b"", []
    for g in glyphs:
        loca.append(len(glyf))
        glyf += g + b"\0" * (-len(g) % 2)
    loca.append(len(glyf))
    head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0, 1000, 0, 0,
                       0, 0, 1000, 1000, 0, 8, 2, 1, 0)  # long loca offsets
    hhea = struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, 800, -200, 90, 1000, 0, 0, 1000, 1, 0, 0,
                       0, 0, 0, 0, 0, num)
    maxp = struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, num, 4, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0)
    hmtx = b"".join(struct.pack(">Hh", 600, 0) for _ in range(num))
    # cmap format 4: one segment per code point, then the closing 0xFFFF segment.
    segs = [(cp, cp, (i + 1 - cp) & 0xFFFF) for i, cp in enumerate(codepoints)] + [(0xFFFF, 0xFFFF, 1)]
    sc = len(segs)
    sub = struct.pack(">HHHHHHH", 4, 16 + 8 * sc, 0, 2 * sc, 2, 0, 0)
    sub += b"".join(struct.pack(">H", e) for _, e, _ in segs) + b"\0\0"
    sub += b"".join(struct.pack(">H", s) for s, _, _ in segs)
    sub += b"".join(struct.pack(">H", d) for _, _, d in segs)
    sub += b"\0\0" * sc
    cmap = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub
    kern = struct.pack(">HHHHHHHHH", 0, 1, 0, 6 + 8 + 6, 1, 1, 0, 0, 0) + struct.pack(">HHh", 1, 2, -50)
    tables = {"head": head, "hhea": hhea, "maxp": maxp, "hmtx": hmtx, "cmap": cmap, "loca":
              b"".join(struct.pack(">I", o) for o in loca), "glyf": glyf, "kern": kern}
    if with_gpos:
        # One pair-adjustment lookup, format 2: every glyph in class 1 on both sides, kerned -80.
        coverage = struct.pack(">HH", 1, num - 1) + b"".join(struct.pack(">H", g) for g in range(1, num))
        classdef = struct.pack(">HHH", 1, 1, num - 1) + b"".join(struct.pack(">H", 1) for _ in range(1, num))
        values = struct.pack(">hh", 0, 0) + struct.pack(">hh", 0, -80)  # class1 0..1 x class2 0..1
        sub_off = 16
        cov_off = sub_off + len(values)
        cd_off = cov_off + len(coverage)
        pair = struct.pack(">HHHHHHHH", 2, cov_off, 4, 0, cd_off, cd_off, 2, 2) + values + coverage + classdef
        lookup = struct.pack(">HHHH", 2, 0, 1, 8) + pair
        lookup_list = struct.pack(">HH", 1, 4) + lookup
        tables["GPOS"] = struct.pack(">HHHHH", 1, 0, 0, 0, 10) + lookup_list
    return font_file(tables)


def main():
    folder = sys.argv[1]
    fonts = {"squares.ttf": make_font([ord(c) for c in "AVT"], False),
             "squares_gpos.ttf": make_font([ord(c) for c in "AVTo"] + [0x416], True)}
    for name, data in fonts.items():
        with open(f"{folder}/{name}", "wb") as f:
            f.write(data)
    with open(f"{folder}/squares_cut_short.ttf", "wb") as f:
        f.write(fonts["squares.ttf"][: len(fonts["squares.ttf"]) * 2 // 3])


if __name__ == "__main__":
    main()
