"""The welcome slides (portrait, 400x500) and the logo (a rounded two-line word mark, 480x360).

Pictures are drawn in units of their width (x 0..1, y 0..height/width) and reuse the icons' glyphs.
PICTURES maps a name to (width, height, border, picture, samples per pixel side), as ui_shapes does.
"""
import math

from drawing import box, circle, grown, half_plane, intersect, layers, mix, moved, polygon, ring, segment, subtract, union
from ui_icons import INK, SHADOW, WHITE, bolt, crown, gift, sparkle, trophy

SLIDE_W, SLIDE_H = 400, 500
LOGO_W, LOGO_H = 480, 360
SAMPLES = 3


def in_width_units(picture, width, height):
    aspect = height / width
    return lambda x, y: picture(x, y * aspect)


def placed(picture, left, top, size):
    """A unit-square picture (an icon) drawn `size` wide with its top left corner at (left, top)."""
    def at(x, y):
        u = (x - left) / size
        v = (y - top) / size
        return picture(u, v) if 0.0 <= u <= 1.0 and 0.0 <= v <= 1.0 else None
    return at


def first_of(*pictures):
    """The pictures stacked, the first on top; a see-through colour is laid over what lies below it."""
    def picture(x, y, start=0):
        for index in range(start, len(pictures)):
            color = pictures[index](x, y)
            if color is None:
                continue
            if len(color) < 4 or color[3] >= 255:
                return color
            below = picture(x, y, index + 1)
            if below is None:
                return color
            return mix(below[:3], color[:3], color[3] / 255)
        return None
    return lambda x, y: picture(x, y)


def vertical(top, bottom, height):
    return lambda x, y: mix(top, bottom, y / height)


def confetti(seed, count, height, colors):
    # Fixed pseudo-random flecks, the same on every run.
    pieces = []
    for k in range(count):
        t = math.sin(seed * 12.9898 + k * 78.233) * 43758.5453
        u = t - math.floor(t)
        t2 = math.sin(seed * 4.1414 + k * 12.345) * 24634.6345
        v = t2 - math.floor(t2)
        pieces.append((box(0.06 + 0.88 * u, 0.05 + (height - 0.1) * v, 0.012, 0.006, 0.004), colors[k % len(colors)]))
    return layers(*pieces)


def slide_run():
    h = SLIDE_H / SLIDE_W
    track = polygon([(0.42, 0.62), (0.58, 0.62), (0.98, h), (0.02, h)])
    stripes = lambda x, y: (236, 246, 255) if abs(x - 0.5) < 0.006 + 0.02 * (y - 0.62) and int(y * 18) % 2 else (96, 170, 214)
    cubes = []
    for level in range(3):
        top = 0.98 - (level + 1) * 0.13
        cubes.append((box(0.5, top + 0.065, 0.065, 0.062, 0.012), (226, 70, 240)))
        cubes.append((box(0.5, top + 0.065, 0.072, 0.069, 0.016), (150, 30, 180)))
    rider = union(circle(0.5, 0.5, 0.04), box(0.5, 0.57, 0.035, 0.04, 0.02))
    parts = [(rider, (255, 213, 79)), (grown(rider, 0.008), INK)] + cubes
    clouds = union(circle(0.2, 0.28, 0.06), circle(0.27, 0.25, 0.08), circle(0.34, 0.29, 0.055),
                   circle(0.7, 0.16, 0.05), circle(0.76, 0.13, 0.065), circle(0.82, 0.17, 0.045))
    sky = layers((clouds, WHITE), (circle(0.78, 0.36, 0.09), (255, 224, 110)), (track, stripes),
                 (lambda x, y: 0.0, vertical((70, 140, 240), (200, 232, 255), h)))
    zips = [placed(layers((bolt(), (255, 214, 10)), (grown(bolt(), 0.03), INK)), x, y, 0.2)
            for x, y in ((0.14, 0.7), (0.68, 0.74), (0.3, 0.5))]
    return first_of(layers(*parts), *zips, sky)


def slide_compete():
    h = SLIDE_H / SLIDE_W
    blocks = [(box(0.5, 0.98, 0.14, 0.2, 0.02), (255, 196, 40)), (box(0.22, 1.04, 0.14, 0.14, 0.02), (200, 210, 226)),
              (box(0.78, 1.08, 0.14, 0.1, 0.02), (230, 140, 80))]
    podium = layers(*blocks, *((grown(shape, 0.012), INK) for shape, _ in blocks))
    backdrop = layers((lambda x, y: 0.0, vertical((120, 70, 230), (250, 110, 170), h)))
    rays = lambda x, y: (255, 255, 255, 40) if int((math.atan2(y - 0.5, x - 0.5) + math.pi) / (math.pi / 10)) % 2 else None
    return first_of(placed(trophy(), 0.25, 0.26, 0.5), placed(crown(), 0.37, 0.06, 0.26), podium,
                    confetti(2, 40, h, [(255, 230, 80), (120, 230, 255), (255, 255, 255), (140, 255, 150)]),
                    rays, backdrop)


def slide_prizes():
    h = SLIDE_H / SLIDE_W
    glow = lambda x, y: (255, 255, 220, max(0, round(140 * (1.0 - math.hypot(x - 0.5, y - 0.62) / 0.42)))) \
        if math.hypot(x - 0.5, y - 0.62) < 0.42 else None
    backdrop = layers((lambda x, y: 0.0, vertical((30, 190, 170), (40, 120, 220), h)))
    bolt_icon = layers((bolt(), (255, 214, 10)), (grown(bolt(), 0.03), INK), (moved(grown(bolt(), 0.03), 0, 0.03), SHADOW))
    return first_of(placed(gift(), 0.2, 0.36, 0.6), placed(sparkle(), 0.08, 0.14, 0.26),
                    placed(sparkle(), 0.7, 0.26, 0.18), placed(bolt_icon, 0.66, 0.88, 0.3),
                    placed(bolt_icon, 0.06, 0.84, 0.26), glow,
                    confetti(5, 30, h, [(255, 240, 120), (255, 255, 255), (255, 150, 200)]), backdrop)


# The word mark: rounded strokes in letter units (cap height 1, baseline at y 1, x from the letter's left).
STROKE = 0.1


def letter(char):
    s = STROKE
    right_half = half_plane(-1.0, 0.0, -0.3)
    shapes = {
        "B": (0.62, [segment(0, 0, 0, 1, s), segment(0, 0, 0.3, 0, s), segment(0, 0.48, 0.34, 0.48, s),
                     segment(0, 1, 0.34, 1, s), intersect(ring(0.3, 0.24, 0.24, s), right_half),
                     intersect(ring(0.34, 0.74, 0.26, s), half_plane(-1.0, 0.0, -0.34))]),
        "r": (0.42, [segment(0, 0.4, 0, 1, s), segment(0, 0.62, 0.18, 0.42, s), segment(0.18, 0.42, 0.38, 0.42, s)]),
        # Open at the lower right.
        "e": (0.64, [subtract(ring(0.32, 0.7, 0.3, s), polygon([(0.34, 0.74), (0.8, 0.74), (0.8, 0.9)])),
                     segment(0.02, 0.7, 0.62, 0.7, s)]),
        "z": (0.52, [segment(0, 0.4, 0.5, 0.4, s), segment(0.5, 0.4, 0, 1, s), segment(0, 1, 0.5, 1, s)]),
        "W": (0.96, [segment(0, 0, 0.22, 1, s), segment(0.22, 1, 0.48, 0.3, s), segment(0.48, 0.3, 0.74, 1, s),
                     segment(0.74, 1, 0.96, 0, s)]),
        "a": (0.64, [ring(0.3, 0.7, 0.3, s), segment(0.6, 0.4, 0.6, 1, s)]),
        "y": (0.6, [segment(0, 0.4, 0.3, 0.92, s), segment(0.6, 0.4, 0.18, 1.3, s)]),
    }
    return shapes[char]


def bounded(shape, x_min, y_min, x_max, y_max):
    """The shape, with points well outside its box answered by the distance to the box (never more than the
    true distance), which keeps the word mark quick to draw."""
    outside = box((x_min + x_max) / 2, (y_min + y_max) / 2, (x_max - x_min) / 2, (y_max - y_min) / 2)

    def distance(x, y):
        far = outside(x, y)
        return far if far > 0.1 else shape(x, y)
    return distance


def word(text, scale, gap=0.2):
    """The word's shape with its top left at 0, 0 and its width, in picture units."""
    shapes = []
    x = 0.0
    for char in text:
        width, strokes = letter(char)
        glyph = union(*strokes)
        shapes.append(bounded(lambda px, py, glyph=glyph, x=x: glyph(px / scale - x, py / scale) * scale,
                              (x - STROKE) * scale, -STROKE * scale, (x + width + STROKE) * scale,
                              (1.3 + STROKE) * scale))
        x += width + gap
    return union(*shapes), (x - gap) * scale


def logo():
    h = LOGO_H / LOGO_W
    scale = 0.15
    breeze, breeze_width = word("Breeze", scale)
    way, way_width = word("Way", scale)
    line_top = (h - 2.75 * scale) / 2  # two lines of 1.3 with 0.15 between, centred
    top = moved(breeze, (1.0 - breeze_width) / 2, line_top)
    bottom = moved(way, (1.0 - way_width) / 2 + 0.06, line_top + 1.45 * scale)
    letters = union(top, bottom)
    sky = lambda x, y: mix((120, 220, 255), (40, 130, 240), (y - line_top) / (1.1 * scale))
    sun = lambda x, y: mix((255, 230, 90), (255, 140, 40), (y - line_top - 1.45 * scale) / (1.1 * scale))
    return layers((top, sky), (bottom, sun), (grown(letters, 0.014), WHITE), (grown(letters, 0.03), INK),
                  (moved(grown(letters, 0.03), 0.0, 0.018), SHADOW))


PICTURES = {
    "WelcomeSlide1": (SLIDE_W, SLIDE_H, (0, 0, 0, 0), in_width_units(slide_run(), SLIDE_W, SLIDE_H), SAMPLES),
    "WelcomeSlide2": (SLIDE_W, SLIDE_H, (0, 0, 0, 0), in_width_units(slide_compete(), SLIDE_W, SLIDE_H), SAMPLES),
    "WelcomeSlide3": (SLIDE_W, SLIDE_H, (0, 0, 0, 0), in_width_units(slide_prizes(), SLIDE_W, SLIDE_H), SAMPLES),
    "Logo": (LOGO_W, LOGO_H, (0, 0, 0, 0), in_width_units(logo(), LOGO_W, LOGO_H), SAMPLES),
}
