#!/usr/bin/env python3
"""Draws the desktop icon, app/breezeway/desktop_entry/breezeway.png (256x256): the rider on a stack of
cubes on the track under the game's sky, with a zip.

Standard library only, with the drawing helpers of tools/ui/drawing.py and the zip of the inline icons.
Run from anywhere: python3 tools/icons/make_app_icon.py
"""
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "sprites"))
sys.path.insert(0, str(ROOT / "tools" / "ui"))
from drawing import inside_polygon, render, write_png  # noqa: E402
from make_inline_icons import BOLT  # noqa: E402

SIZE = 256
SAMPLES = 3
OUT = ROOT / "app" / "breezeway" / "desktop_entry" / "breezeway.png"

SKY_TOP = (92, 158, 237)  # the renderer's default sky
SKY_BOTTOM = (209, 232, 255)
TRACK = (95, 168, 211)  # #5FA8D3, the track floor
TRACK_EDGE = (240, 248, 255)
CUBE_FRONT = (224, 64, 251)  # #E040FB, the stack cubes
CUBE_TOP = (240, 150, 253)
CUBE_SIDE = (160, 30, 190)
RIDER = (255, 213, 79)  # #FFD54F
ZIP = (255, 214, 10)

CORNER = 0.18
CUBE = 0.17
CUBE_DEPTH = 0.05
CUBES = 3
SEAM = 0.012
STACK_BOTTOM = 0.9


def inside_rounded_square(x, y):
    cx = min(max(x, CORNER), 1 - CORNER)
    cy = min(max(y, CORNER), 1 - CORNER)
    return (x - cx) ** 2 + (y - cy) ** 2 <= CORNER ** 2


def track_half_width(y):
    # Wide at the bottom, narrowing to the horizon.
    return 0.06 + 0.40 * (y - 0.40) / 0.60


def cube_at(x, y):
    left = 0.5 - CUBE / 2
    # The highest cube first: each one hides the top face of the cube below it.
    for level in reversed(range(CUBES)):
        bottom = STACK_BOTTOM - level * CUBE
        top = bottom - CUBE
        if left <= x <= left + CUBE and top <= y <= bottom:
            return CUBE_SIDE if y - top < SEAM else CUBE_FRONT
        # The top face and the right side, seen from a little above and to the right.
        if inside_polygon(x, y, [(left, top), (left + CUBE_DEPTH, top - CUBE_DEPTH),
                                 (left + CUBE + CUBE_DEPTH, top - CUBE_DEPTH), (left + CUBE, top)]):
            return CUBE_TOP
        if inside_polygon(x, y, [(left + CUBE, top), (left + CUBE + CUBE_DEPTH, top - CUBE_DEPTH),
                                 (left + CUBE + CUBE_DEPTH, bottom - CUBE_DEPTH), (left + CUBE, bottom)]):
            return CUBE_SIDE
    return None


def rider_at(x, y):
    feet = STACK_BOTTOM - CUBES * CUBE - CUBE_DEPTH / 2
    body_top = feet - 0.13
    if abs(x - 0.5 - CUBE_DEPTH / 2) <= 0.045 and body_top <= y <= feet:
        return RIDER
    if (x - 0.5 - CUBE_DEPTH / 2) ** 2 + (y - body_top + 0.04) ** 2 <= 0.045 ** 2:
        return RIDER
    return None


def zip_at(x, y):
    u = (x - 0.70) / 0.22
    v = (y - 0.08) / 0.22
    return ZIP if 0 <= u <= 1 and 0 <= v <= 1 and inside_polygon(u, v, BOLT) else None


def icon(x, y):
    if not inside_rounded_square(x, y):
        return None
    for part in (rider_at, cube_at, zip_at):
        color = part(x, y)
        if color is not None:
            return color
    if y >= 0.40:
        offset = abs(x - 0.5)
        half = track_half_width(y)
        if offset <= half:
            return TRACK_EDGE if offset >= half * 0.9 else TRACK
    t = y
    return tuple(round(SKY_TOP[c] + (SKY_BOTTOM[c] - SKY_TOP[c]) * t) for c in range(3))


def main():
    OUT.parent.mkdir(parents=True, exist_ok=True)
    write_png(OUT, render(icon, SIZE, samples=SAMPLES), SIZE)
    print(f"wrote {OUT}")


if __name__ == "__main__":
    main()
