#!/usr/bin/env python3
"""Lays screenshots out on one sheet: one column per language, one row per screen, each column
headed by its language's code. Usage: contact_sheet.py OUT.png SCALE CODE... -- ROW_PREFIX...
(the shot of a code and a row is ROW_PREFIX-CODE.png)."""
import sys

from PIL import Image, ImageDraw, ImageFont

out, scale, rest = sys.argv[1], float(sys.argv[2]), sys.argv[3:]
split = rest.index("--")
codes, rows = rest[:split], rest[split + 1:]
shots = [[Image.open(f"{row}-{code}.png").convert("RGB") for code in codes] for row in rows]
w, h = (int(v * scale) for v in shots[0][0].size)
head, gap = 28, 6
sheet = Image.new("RGB", (len(codes) * (w + gap) + gap, head + len(rows) * (h + gap)), (40, 30, 48))
draw = ImageDraw.Draw(sheet)
try:
    font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 18)
except OSError:
    font = ImageFont.load_default()
for c, code in enumerate(codes):
    x = gap + c * (w + gap)
    draw.text((x + 4, 4), code, fill=(255, 255, 255), font=font)
    for r, row in enumerate(shots):
        sheet.paste(row[c].resize((w, h), Image.LANCZOS), (x, head + r * (h + gap)))
sheet.save(out, optimize=True)
