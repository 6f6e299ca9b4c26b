"""Drawing helpers shared by the art scripts: signed-distance shapes, a supersampling rasteriser and a PNG
writer. Standard library only.

Coordinates run over the unit square, x to the right and y down. A shape is a signed distance (negative
inside); a picture is a function from a point to None (clear), an RGB or an RGBA colour.
"""
import math
import struct
import zlib


def inside_polygon(x, y, points):
    hit = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def star(cx, cy, outer, inner, points=5):
    corners = []
    for k in range(2 * points):
        angle = -math.pi / 2 + k * math.pi / points
        radius = outer if k % 2 == 0 else inner
        corners.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return corners


# Signed distances. Each returns a function of (x, y).

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, half_w, half_h, radius=0.0):
    def distance(x, y):
        qx = abs(x - cx) - half_w + radius
        qy = abs(y - cy) - half_h + radius
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius
    return distance


def segment(ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def distance(x, y):
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - r
    return distance


def polygon(points):
    def distance(x, y):
        best = float("inf")
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            ex, ey = xj - xi, yj - yi
            wx, wy = x - xi, y - yi
            length2 = ex * ex + ey * ey
            t = 0.0 if length2 == 0 else max(0.0, min(1.0, (wx * ex + wy * ey) / length2))
            best = min(best, math.hypot(wx - t * ex, wy - t * ey))
            j = i
        return -best if inside_polygon(x, y, points) else best
    return distance


def ring(cx, cy, r, half_width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - half_width


def union(*shapes):
    return lambda x, y: min(shape(x, y) for shape in shapes)


def subtract(shape, cut):
    return lambda x, y: max(shape(x, y), -cut(x, y))


def intersect(*shapes):
    return lambda x, y: max(shape(x, y) for shape in shapes)


def grown(shape, amount):
    return lambda x, y: shape(x, y) - amount


def moved(shape, dx, dy):
    return lambda x, y: shape(x - dx, y - dy)


def rotated(shape, degrees, cx=0.5, cy=0.5):
    c = math.cos(math.radians(-degrees))
    s = math.sin(math.radians(-degrees))
    return lambda x, y: shape(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c)


def half_plane(nx, ny, offset):
    """Inside where nx*x + ny*y <= offset."""
    length = math.hypot(nx, ny)
    return lambda x, y: (nx * x + ny * y - offset) / length


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(round(a[c] + (b[c] - a[c]) * t) for c in range(len(a)))


def layers(*painted):
    """A picture of (shape, colour) pairs, the first one on top; a colour may be a function of (x, y)."""
    def picture(x, y):
        for shape, color in painted:
            if shape(x, y) <= 0.0:
                return color(x, y) if callable(color) else color
        return None
    return picture


def render(picture, width, height=None, samples=4):
    """RGBA rows with PNG's filter byte, each pixel averaged over samples x samples points."""
    height = width if height is None else height
    rows = []
    count = samples * samples
    for py in range(height):
        row = bytearray([0])  # PNG filter type "none"
        for px in range(width):
            total = [0, 0, 0]
            weight = 0
            for sy in range(samples):
                for sx in range(samples):
                    color = picture((px + (sx + 0.5) / samples) / width, (py + (sy + 0.5) / samples) / height)
                    if color is None:
                        continue
                    alpha = color[3] if len(color) > 3 else 255
                    weight += alpha
                    for c in range(3):
                        total[c] += color[c] * alpha
            if weight:
                row += bytes(total[c] // weight for c in range(3))
                row.append(weight // count)
            else:
                row += b"\0\0\0\0"
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def write_png(path, pixels, width, height=None):
    height = width if height is None else height
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")
    path.write_bytes(data)
