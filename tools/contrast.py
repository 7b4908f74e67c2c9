#!/usr/bin/env python3
"""Contrast of an object against what is around it, measured on a screenshot.

  tools/contrast.py SHOT.png OBJECT_RECT BOARD_RECT [BOARD_RECT ...]

A rect is X,Y,W,H in the image's pixels (origin top left). The object's mean colour (the mean of
its rect's sRGB pixels) and the board's (all board rects pooled) each give a relative luminance
(WCAG 2: linearised sRGB, 0.2126 R + 0.7152 G + 0.0722 B); the contrast is (L1 + 0.05) / (L2 + 0.05)
with L1 the lighter. Needs ImageMagick's convert.
"""
import subprocess
import sys


def mean_rgb(shot, rect):
    x, y, w, h = rect
    out = subprocess.run(
        ["convert", shot, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-format",
         "%[fx:mean.r] %[fx:mean.g] %[fx:mean.b]", "info:"],
        check=True, capture_output=True, text=True).stdout
    return [float(v) for v in out.split()]


def luminance(rgb):
    def lin(c):
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def parse(text):
    parts = [int(v) for v in text.split(",")]
    if len(parts) != 4 or parts[2] <= 0 or parts[3] <= 0:
        sys.exit(f"contrast: {text!r} is not X,Y,W,H")
    return parts


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    shot = sys.argv[1]
    obj = mean_rgb(shot, parse(sys.argv[2]))
    boards = [parse(a) for a in sys.argv[3:]]
    total = sum(r[2] * r[3] for r in boards)
    board = [0.0, 0.0, 0.0]
    for r in boards:
        m = mean_rgb(shot, r)
        for i in range(3):
            board[i] += m[i] * r[2] * r[3] / total
    lo, hi = sorted([luminance(obj), luminance(board)])
    hexed = lambda c: "#" + "".join(f"{round(v * 255):02x}" for v in c)
    print(f"object {hexed(obj)} L={luminance(obj):.3f}  board {hexed(board)} L={luminance(board):.3f}  "
          f"contrast {(hi + 0.05) / (lo + 0.05):.2f}:1")


if __name__ == "__main__":
    main()
