#!/usr/bin/env python3
"""Puts the browser build together: the page, the engine's .js and .wasm, the fonts cut down to
the glyphs the game draws, the home-screen icons and a service worker whose cache name changes
with every file of the build."""

import argparse
import hashlib
import json
import math
import os
import pathlib
import shutil
import struct
import subprocess
import sys
import zlib

FONTS = ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf"]
FONT_FOLDER = pathlib.Path("/usr/share/fonts/truetype/dejavu")
ICONS = [192, 512]  # the manifest's; the page names the 192 as its apple-touch-icon too
# Below this a palette icon would differ visibly from the drawn one (40 dB is where differences
# start to show on close looks; at 43 the glow around the star takes a tint).
MIN_ICON_PSNR = 44.0
PALETTE_SIZES = [256, 192, 128, 112, 96, 88, 80, 76, 72, 64]  # tried in turn while above it
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def game_characters(source: pathlib.Path) -> str:
    """Printable ASCII (names, numbers and every label) plus anything beyond it that the game's
    source spells out, and the mark drawn for malformed text."""
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars.add("\ufffd")
    for path in source.rglob("*"):
        if path.suffix in (".cpp", ".h"):
            chars.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7F)
    return "".join(sorted(chars))


def png_chunks(data: bytes) -> dict:
    """A PNG's chunks by kind; the IDAT ones joined."""
    if data[:8] != PNG_SIGNATURE:
        raise ValueError("not a PNG")
    pos, chunks = 8, {}
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8].decode("latin-1"), data[pos + 8:pos + 8 + length]
        pos += 12 + length
        chunks[kind] = chunks.get(kind, b"") + body if kind == "IDAT" else body
    return chunks


def png_rgba(data: bytes):
    """The pixels of an 8-bit RGBA or palette PNG (what `unbroken icon` and pngquant write) as
    RGBA rows."""
    chunks = png_chunks(data)
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks["IHDR"])
    if depth != 8 or colour not in (3, 6) or interlace:
        raise ValueError("not an 8-bit RGBA or palette PNG")
    step = 4 if colour == 6 else 1
    raw, stride, rows, at = zlib.decompress(chunks["IDAT"]), width * step, [], 0
    prev = bytes(stride)
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b = prev[i]
            c = prev[i - step] if i >= step else 0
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
    if colour == 3:
        palette, alpha = chunks["PLTE"], chunks.get("tRNS", b"")
        colours = [palette[3 * i:3 * i + 3] + bytes([alpha[i] if i < len(alpha) else 255])
                   for i in range(len(palette) // 3)]
        rows = [b"".join(colours[i] for i in row) for row in rows]
    return width, height, rows


def icon_fidelity(original: list, encoded: list):
    """How close the encoded icon is to the drawn one: the PSNR in dB over the colour channels
    weighted by their alpha (a colour under full transparency is never seen) and alpha itself,
    and the share of pixels within 4 levels of 255 everywhere."""
    squares, close, values = 0, 0, 0
    for row_a, row_b in zip(original, encoded):
        for i in range(0, len(row_a), 4):
            a, b = row_a[i:i + 4], row_b[i:i + 4]
            worst = abs(a[3] - b[3])
            squares += worst * worst
            for k in range(3):
                d = abs(a[k] * a[3] - b[k] * b[3]) / 255
                squares += d * d
                worst = max(worst, d)
            close += worst <= 4
            values += 4
    if squares == 0:
        return math.inf, 1.0
    return 10 * math.log10(255 * 255 * values / squares), close / (values // 4)


def palette_icon(path: pathlib.Path, colours: int) -> bytes:
    """The icon as a packed palette PNG of at most `colours` colours."""
    quantised, packed = path.with_suffix(".quantised.png"), path.with_suffix(".packed.png")
    # No dithering: the icon's gradients stay smooth bands, which pack far better than noise.
    subprocess.run(["pngquant", "--nofs", "--speed", "1", "--strip", "--force", str(colours),
                    "--output", str(quantised), str(path)], check=True)
    subprocess.run(["zopflipng", "-y", str(quantised), str(packed)], check=True,
                   stdout=subprocess.DEVNULL)
    quantised.unlink()
    data = packed.read_bytes()
    packed.unlink()
    return data


def shrink_icon(path: pathlib.Path) -> str:
    """Rewrites an icon as the smallest palette PNG that stays within sight of the drawn one
    (fewer colours pack smaller, down to where the bands would show); otherwise packs the same
    pixels tighter. Says which."""
    original = png_rgba(path.read_bytes())
    best = None
    for colours in PALETTE_SIZES:
        data = palette_icon(path, colours)
        encoded = png_rgba(data)
        if encoded[:2] != original[:2]:
            raise ValueError(f"{path}: the palette icon changed size")
        psnr, close = icon_fidelity(original[2], encoded[2])
        if psnr < MIN_ICON_PSNR:
            break  # fewer colours only lose more
        if best is None or len(data) < len(best[0]):
            best = (data, colours, psnr, close)
    if best is None:
        packed = path.with_suffix(".packed.png")
        subprocess.run(["zopflipng", "-y", str(path), str(packed)], check=True,
                       stdout=subprocess.DEVNULL)
        if png_rgba(packed.read_bytes()) != original:
            raise ValueError(f"{packed}: the packed icon has other pixels")
        packed.replace(path)
        return f"{path.name}: every pixel kept, a palette would lose too much"
    data, colours, psnr, close = best
    path.write_bytes(data)
    return (f"{path.name}: {colours} colours, {psnr:.1f} dB, {close:.1%} of pixels within 4 "
            "levels")


def cut_font(src: pathlib.Path, dst: pathlib.Path, text: str) -> None:
    from fontTools import subset

    options = subset.Options()
    options.layout_features = ["kern"]
    options.hinting = False
    options.name_IDs = [0, 1, 2]  # copyright, family, style: the licence notice stays
    options.notdef_outline = True
    # A font editor's timestamp, and the substitution, maths and grid-fitting tables, which the
    # game's text drawing never reads (it takes outlines, advances and kerning).
    options.drop_tables += ["FFTM", "GSUB", "MATH", "gasp"]
    font = subset.load_font(str(src), options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    subset.save_font(font, str(dst), options)


def minify(src: pathlib.Path, dst: pathlib.Path, *options: str) -> None:
    """Debian's terser: shorter names, comments gone, what is never used folded away."""
    subprocess.run(["terser", str(src), *options, "--output", str(dst)], check=True,
                   env={**os.environ, "NODE_PATH": "/usr/share/nodejs"})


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
    # Debian's emscripten runs binaryen once; running it to a fixed point folds a little more.
    # The features are the build's own (cmake/web_dependencies.cmake).
    subprocess.run(["wasm-opt", "-Oz", "--converge", "--low-memory-unused", "--zero-filled-memory",
                    "--mvp-features", "--enable-bulk-memory", str(build / "unbroken.wasm"),
                    "-o", str(out / "unbroken.wasm")],
                   check=True)
    # Emscripten without its closure step leaves the runtime's names long; Debian's terser
    # shortens them and folds what is never used. The page reaches the runtime only through
    # the global Module, so that is the one top-level name kept.
    minify(build / "unbroken.js", out / "unbroken.js", "--compress", "passes=2,toplevel",
           "--mangle", "toplevel,reserved=[Module]")
    for name in ["index.html", "manifest.webmanifest"]:
        shutil.copy2(root / "web" / name, out / name)
    minify(root / "web" / "boot.js", out / "boot.js", "--compress", "--mangle")

    text = game_characters(root / "src")
    for name in FONTS:
        cut_font(FONT_FOLDER / name, out / "fonts" / name, text)

    for size in ICONS:
        icon = out / f"icon-{size}.png"
        subprocess.run([args.unbroken, "icon", str(size), str(icon)], check=True,
                       stdout=subprocess.DEVNULL)
        print("bundle: " + shrink_icon(icon))

    files = sorted(p.relative_to(out).as_posix() for p in out.rglob("*") if p.is_file())
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode())
        digest.update((out / name).read_bytes())
    worker = (root / "web" / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace("@CACHE@", "unbroken-" + digest.hexdigest()[:16])
    worker = worker.replace("@FILES@", json.dumps(["./"] + files))
    (out / "sw.js").write_text(worker, encoding="utf-8")
    minify(out / "sw.js", out / "sw.js", "--compress", "--mangle")
    print(f"bundle: {len(files) + 1} files in {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
