#!/usr/bin/env python3
"""Draws the inline icon sheet (Zip, Gem, LimitedLife, EpicLife) as 64x64 PNGs in assets/sprites/.

Standard library only: shapes are filled by point tests on a 4x4 supersampled grid (tools/ui/drawing.py).
Run from the repository root: python3 tools/sprites/make_inline_icons.py
"""
import pathlib
import sys

SIZE = 64
SAMPLES = 4
ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "sprites"
sys.path.insert(0, str(ROOT / "tools" / "ui"))
from drawing import inside_polygon, render, star, write_png  # noqa: E402


def inside_heart(x, y, scale=1.0):
    # The classic implicit heart, y up, centred on the icon.
    u = (x - 0.5) / (0.36 * scale)
    v = (0.52 - y) / (0.36 * scale)
    return (u * u + v * v - 1.0) ** 3 - u * u * v ** 3 <= 0.0


BOLT = [(0.58, 0.04), (0.22, 0.56), (0.46, 0.56), (0.36, 0.96), (0.80, 0.40), (0.54, 0.40), (0.70, 0.04)]
GEM = [(0.5, 0.94), (0.06, 0.40), (0.24, 0.14), (0.76, 0.14), (0.94, 0.40)]
GEM_TOP = [(0.06, 0.40), (0.24, 0.14), (0.76, 0.14), (0.94, 0.40)]
STAR = star(0.5, 0.47, 0.2, 0.09)


def zip_icon(x, y):
    if inside_polygon(x, y, BOLT):
        return (255, 214, 10)
    if inside_polygon(x + 0.04, y - 0.04, BOLT):
        return (170, 110, 0)  # a drop shadow gives the bolt some depth
    return None


def gem_icon(x, y):
    if inside_polygon(x, y, GEM_TOP) and y < 0.40:
        return (150, 240, 255)
    if inside_polygon(x, y, GEM):
        return (30, 180, 235) if x < 0.5 else (10, 130, 200)
    return None


def limited_life_icon(x, y):
    if inside_heart(x, y, 0.82):
        return (250, 70, 80)
    if inside_heart(x, y):
        return (150, 20, 35)
    return None


def epic_life_icon(x, y):
    if inside_polygon(x, y, STAR):
        return (255, 220, 60)
    if inside_heart(x, y, 0.82):
        return (160, 70, 240)
    if inside_heart(x, y):
        return (255, 190, 40)
    return None


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, shape in (("Zip", zip_icon), ("Gem", gem_icon), ("LimitedLife", limited_life_icon),
                        ("EpicLife", epic_life_icon)):
        write_png(OUT / f"{name}.png", render(shape, SIZE, samples=SAMPLES), SIZE)
        print(f"wrote {OUT / name}.png")


if __name__ == "__main__":
    main()
