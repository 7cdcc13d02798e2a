#!/usr/bin/env python3
"""Puts the browser build together: the page, the engine's .js and .wasm, the fonts cut down to
the glyphs the game draws, the home-screen icons and a service worker whose cache name changes
with every file of the build."""

import argparse
import hashlib
import json
import pathlib
import shutil
import subprocess
import sys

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
        subprocess.run([args.unbroken, "icon", str(size), str(out / f"icon-{size}.png")],
                       check=True, stdout=subprocess.DEVNULL)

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
