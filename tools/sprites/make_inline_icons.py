#!/usr/bin/env python3
"""Draws the inline icon sheet (Zip, Gem, LimitedLife, EpicLife) as 64x64 PNGs in assets/sprites/.

Standard library only: shapes are filled by point tests on a 4x4 supersampled grid and written with zlib.
Run from the repository root: python3 tools/sprites/make_inline_icons.py
"""
import math
import pathlib
import struct
import zlib

SIZE = 64
SAMPLES = 4
OUT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "sprites"


def inside_polygon(x, y, points):
    hit = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def inside_heart(x, y, scale=1.0):
    # The classic implicit heart, y up, centred on the icon.
    u = (x - 0.5) / (0.36 * scale)
    v = (0.52 - y) / (0.36 * scale)
    return (u * u + v * v - 1.0) ** 3 - u * u * v ** 3 <= 0.0


BOLT = [(0.58, 0.04), (0.22, 0.56), (0.46, 0.56), (0.36, 0.96), (0.80, 0.40), (0.54, 0.40), (0.70, 0.04)]
GEM = [(0.5, 0.94), (0.06, 0.40), (0.24, 0.14), (0.76, 0.14), (0.94, 0.40)]
GEM_TOP = [(0.06, 0.40), (0.24, 0.14), (0.76, 0.14), (0.94, 0.40)]


def star(cx, cy, outer, inner):
    points = []
    for k in range(10):
        angle = -math.pi / 2 + k * math.pi / 5
        radius = outer if k % 2 == 0 else inner
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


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


def render(shape, size=SIZE, samples=SAMPLES):
    rows = []
    for py in range(size):
        row = bytearray([0])  # PNG filter type "none"
        for px in range(size):
            total = [0, 0, 0]
            covered = 0
            for sy in range(samples):
                for sx in range(samples):
                    color = shape((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size)
                    if color is not None:
                        covered += 1
                        for c in range(3):
                            total[c] += color[c]
            if covered:
                row += bytes(total[c] // covered for c in range(3))
                row.append(255 * covered // (samples * samples))
            else:
                row += b"\0\0\0\0"
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def write_png(path, pixels, size=SIZE):
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")
    path.write_bytes(data)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, shape in (("Zip", zip_icon), ("Gem", gem_icon), ("LimitedLife", limited_life_icon),
                        ("EpicLife", epic_life_icon)):
        write_png(OUT / f"{name}.png", render(shape))
        print(f"wrote {OUT / name}.png")


if __name__ == "__main__":
    main()
