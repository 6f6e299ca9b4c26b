#!/usr/bin/env python3
"""Draws the UI sprites into assets/sprites/ and writes their catalogue, assets/sprites/sprites.json:
every sprite's name, size in pixels, nine-slice border (pixels from each edge that keep their size when the
image stretches) and pixels per canvas unit. The inline icon sheet (tools/sprites) is not part of it.

Standard library only. Run from anywhere: python3 tools/ui/make_ui_sprites.py [name ...]
"""
import json
import multiprocessing
import pathlib
import sys

from drawing import render, write_png
from ui_icons import ICONS
from ui_pictures import PICTURES
from ui_shapes import SHAPES
from world_cup_pictures import WORLD_CUP

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "sprites"
PIXELS_PER_UNIT = 2
SPRITES = {**SHAPES, **ICONS, **PICTURES, **WORLD_CUP}


def draw(name):
    width, height, _, picture, samples = SPRITES[name]
    write_png(OUT / f"{name}.png", render(picture, width, height, samples), width, height)
    return name


def entry(name):
    width, height, (left, bottom, right, top), _, _ = SPRITES[name]
    item = {"name": name, "width": width, "height": height, "pixelsPerUnit": PIXELS_PER_UNIT}
    if left or bottom or right or top:
        item["border"] = {"left": left, "bottom": bottom, "right": right, "top": top}
    return item


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    names = sys.argv[1:] or list(SPRITES)
    unknown = [name for name in names if name not in SPRITES]
    if unknown:
        sys.exit("unknown sprites: " + ", ".join(unknown))
    with multiprocessing.Pool(4) as pool:
        for name in pool.imap_unordered(draw, names):
            print(f"wrote {OUT / name}.png")
    catalogue = {"sprites": [entry(name) for name in SPRITES]}
    (OUT / "sprites.json").write_text(json.dumps(catalogue, indent=2) + "\n")
    print(f"wrote {OUT / 'sprites.json'}")


if __name__ == "__main__":
    main()
