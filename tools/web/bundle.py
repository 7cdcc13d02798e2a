#!/usr/bin/env python3
"""Puts the browser build together: the page, the engine's .js and .wasm, the fonts cut down to
the glyphs the game draws, the home-screen icons and a service worker whose cache name changes
with every file of the build."""

import argparse
import hashlib
import json
import pathlib
import shutil
import struct
import subprocess
import sys
import zlib

FONTS = ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf"]
FONT_FOLDER = pathlib.Path("/usr/share/fonts/truetype/dejavu")
ICONS = [192, 512, 180]  # manifest icons and the apple-touch-icon


def game_characters(source: pathlib.Path) -> str:
    """Printable ASCII (names, numbers and every label) plus anything beyond it that the game's
    source spells out, and the mark drawn for malformed text."""
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars.add("\ufffd")
    for path in source.rglob("*"):
        if path.suffix in (".cpp", ".h"):
            chars.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7F)
    return "".join(sorted(chars))


def png_rows(data: bytes):
    """The rows of an 8-bit RGBA PNG (what `unbroken icon` writes), unfiltered."""
    pos, idat, size = 8, b"", None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            size = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
    if not size or size[2:] != (8, 6):
        raise ValueError("not an 8-bit RGBA PNG")
    width, height = size[:2]
    raw, stride, prev, rows, at = zlib.decompress(idat), width * 4, bytes(width * 4), [], 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = rows[-1]
    return width, height, rows


def recompress_png(path: pathlib.Path) -> None:
    """Writes the same pixels again with a better filter choice per row and zlib at its best,
    which stb's own encoder does not reach."""
    width, height, rows = png_rows(path.read_bytes())
    body, prev = bytearray(), bytes(width * 4)

    def cost(line: bytes) -> int:
        return sum(v if v < 128 else 256 - v for v in line)

    for row in rows:
        up = bytes((a - b) & 255 for a, b in zip(row, prev))
        sub = row[:4] + bytes((a - b) & 255 for a, b in zip(row[4:], row))
        kind, line = min(((0, row), (1, sub), (2, up)), key=lambda k: cost(k[1]))
        body.append(kind)
        body += line
        prev = row

    def chunk(kind: bytes, data: bytes) -> bytes:
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                     chunk(b"IDAT", zlib.compress(bytes(body), 9)) + chunk(b"IEND", b""))


def cut_font(src: pathlib.Path, dst: pathlib.Path, text: str) -> None:
    from fontTools import subset

    options = subset.Options()
    options.layout_features = ["kern"]
    options.hinting = False
    options.name_IDs = [0, 1, 2]  # copyright, family, style: the licence notice stays
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]  # a font editor's timestamp, never drawn
    font = subset.load_font(str(src), options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    subset.save_font(font, str(dst), options)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True, help="the Emscripten build folder")
    parser.add_argument("--out", required=True, help="the bundle folder to write")
    parser.add_argument("--unbroken", required=True, help="a native unbroken binary (icons)")
    args = parser.parse_args()

    root = pathlib.Path(__file__).resolve().parents[2]
    build, out = pathlib.Path(args.build), pathlib.Path(args.out)
    if out.exists():
        shutil.rmtree(out)
    (out / "fonts").mkdir(parents=True)

    for name in ["unbroken.js", "unbroken.wasm"]:
        if not (build / name).exists():
            print(f"bundle: {build / name} is missing; build the web target first", file=sys.stderr)
            return 1
        shutil.copy2(build / name, out / name)
    for name in ["index.html", "boot.js", "manifest.webmanifest"]:
        shutil.copy2(root / "web" / name, out / name)

    text = game_characters(root / "src")
    for name in FONTS:
        cut_font(FONT_FOLDER / name, out / "fonts" / name, text)

    for size in ICONS:
        icon = out / f"icon-{size}.png"
        subprocess.run([args.unbroken, "icon", str(size), str(icon)], check=True,
                       stdout=subprocess.DEVNULL)
        recompress_png(icon)

    files = sorted(p.relative_to(out).as_posix() for p in out.rglob("*") if p.is_file())
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode())
        digest.update((out / name).read_bytes())
    worker = (root / "web" / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace("@CACHE@", "unbroken-" + digest.hexdigest()[:16])
    worker = worker.replace("@FILES@", json.dumps(["./"] + files))
    (out / "sw.js").write_text(worker, encoding="utf-8")
    print(f"bundle: {len(files) + 1} files in {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
