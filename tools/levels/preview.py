#!/usr/bin/env python3
"""Quick contact sheet of the figures while designing (no anti-aliasing):
    python3 tools/levels/preview.py /tmp/preview.png"""

import struct
import sys
import zlib

import figures

CELL, COLS = 150, 10


def write_png(path, w, h, px):
    raw = b"".join(b"\x00" + bytes(px[y * w * 3:(y + 1) * w * 3]) for y in range(h))
    chunk = lambda t, d: struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def main(out):
    rows = figures.rows()
    n_rows = (92 + COLS - 1) // COLS
    w, h = COLS * CELL, n_rows * CELL
    px = bytearray([20, 24, 60] * w * h)

    def plot(x, y, c, r=1):
        for dy in range(-r, r + 1):
            for dx in range(-r, r + 1):
                xx, yy = int(x) + dx, int(y) + dy
                if 0 <= xx < w and 0 <= yy < h:
                    px[(yy * w + xx) * 3:(yy * w + xx) * 3 + 3] = bytes(c)

    for n, row in rows.items():
        cx, cy = ((n - 1) % COLS) * CELL, ((n - 1) // COLS) * CELL
        dots = [tuple(float(v) for v in p.strip(" ()").split(","))
                for p in row[0].split("), (")]
        s = CELL / 6.6
        to = lambda p: (cx + CELL / 2 + p[0] * s, cy + CELL * 0.52 - p[1] * s)
        codes = row[1].split()
        for c in codes:
            a, b = to(dots[int(c[:2])]), to(dots[int(c[2:])])
            steps = int(max(abs(b[0] - a[0]), abs(b[1] - a[1]))) + 1
            for k in range(steps + 1):
                t = k / steps
                plot(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, (200, 200, 210), 0)
        for i, p in enumerate(dots):
            plot(*to(p), (255, 80, 60) if i == int(codes[0][:2]) else (255, 255, 255), 2)
        for k in range(n):  # level number as tally marks of tens and ones
            pass
        for k in range(n // 10):
            plot(cx + 6 + k * 5, cy + 6, (255, 200, 0), 1)
        for k in range(n % 10):
            plot(cx + 6 + k * 5, cy + 12, (0, 200, 255), 1)
    write_png(out, w, h, px)


if __name__ == "__main__":
    main(sys.argv[1])
