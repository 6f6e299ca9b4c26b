"""The full-colour 128x128 icons: simple original glyphs with a dark outline and a soft drop shadow.

ICONS maps a name to (width, height, border, picture, samples per pixel side), as ui_shapes does.
"""
import math

from drawing import (box, circle, grown, half_plane, intersect, layers, mix, moved, polygon, ring, rotated,
                     segment, star, subtract, union)

SIZE = 128
SAMPLES = 4
OUTLINE_WIDTH = 0.035
SHADOW_DROP = 0.035

INK = (38, 46, 84)
SHADOW = (20, 24, 48, 80)
WHITE = (255, 255, 255)
PAPER = (236, 242, 250)
GOLD = (255, 204, 48)
GOLD_DEEP = (240, 150, 20)
SILVER = (222, 230, 242)
SILVER_DEEP = (160, 174, 198)
RED = (244, 72, 80)
PINK = (255, 104, 160)
GREEN = (88, 208, 96)
GREEN_DEEP = (40, 160, 70)
BLUE = (72, 156, 255)
BLUE_DEEP = (40, 100, 220)
PURPLE = (168, 100, 250)
CYAN = (64, 204, 240)
ORANGE = (255, 146, 44)
BROWN = (150, 92, 50)
SKIN = (255, 214, 170)
GREY = (150, 160, 178)


def shaded(top, bottom, y0=0.15, y1=0.85):
    """A colour that runs from `top` to `bottom` down the icon, for a little roundness."""
    return lambda x, y: mix(top, bottom, (y - y0) / (y1 - y0))


def icon(*parts, outline=INK):
    """Parts (shape, colour), the first on top, with an outline round all of them and a shadow below."""
    silhouette = union(*(shape for shape, _ in parts))
    edge = grown(silhouette, OUTLINE_WIDTH)
    return layers(*parts, (edge, outline), (moved(edge, 0.0, SHADOW_DROP), SHADOW))


def mirrored(shape):
    return lambda x, y: shape(1.0 - x, y)


def entry(picture):
    return (SIZE, SIZE, (0, 0, 0, 0), picture, SAMPLES)


def badge(color, *glyph):
    """A notification badge: a white glyph on a coloured disc."""
    disc = circle(0.5, 0.5, 0.38)
    return icon(*glyph, (disc, shaded(mix(color, WHITE, 0.2), color)))


def gear():
    teeth = [rotated(box(0.5, 0.2, 0.075, 0.09, 0.025), k * 45.0) for k in range(8)]
    body = subtract(union(circle(0.5, 0.5, 0.26), *teeth), circle(0.5, 0.5, 0.1))
    return icon((body, shaded(SILVER, SILVER_DEEP)))


def bell():
    dome = union(circle(0.5, 0.42, 0.2), box(0.5, 0.55, 0.2, 0.12),
                 polygon([(0.3, 0.6), (0.7, 0.6), (0.8, 0.72), (0.2, 0.72)]))
    rim = box(0.5, 0.72, 0.32, 0.045, 0.04)
    return icon((union(dome, rim), shaded(GOLD, GOLD_DEEP)), (circle(0.5, 0.17, 0.05), GOLD_DEEP),
                (circle(0.5, 0.8, 0.075), GOLD_DEEP))


def bag():
    body = box(0.5, 0.6, 0.29, 0.25, 0.06)
    handle = intersect(ring(0.5, 0.36, 0.14, 0.035), half_plane(0.0, 1.0, 0.4))
    return icon((box(0.5, 0.47, 0.2, 0.03, 0.015), mix(PINK, WHITE, 0.35)), (body, shaded(PINK, (220, 60, 120))),
                (handle, PINK))


def gift():
    ribbon = union(box(0.5, 0.58, 0.06, 0.3), circle(0.4, 0.22, 0.085), circle(0.6, 0.22, 0.085))
    lid = box(0.5, 0.4, 0.34, 0.08, 0.03)
    body = box(0.5, 0.66, 0.29, 0.2, 0.03)
    return icon((ribbon, GOLD), (lid, (255, 110, 110)), (body, shaded(RED, (200, 40, 60))))


def play():
    triangle = grown(polygon([(0.34, 0.24), (0.34, 0.76), (0.76, 0.5)]), 0.06)
    return icon((triangle, shaded(GREEN, GREEN_DEEP)))


def swords():
    def sword(blade_from, blade_to, guard_a, guard_b, grip_to, pommel):
        return [(union(segment(*guard_a, *guard_b, 0.035), circle(*pommel, 0.045)), GOLD),
                (segment(*blade_to, *grip_to, 0.04), BROWN),
                (segment(*blade_from, *blade_to, 0.05), shaded(WHITE, SILVER_DEEP))]
    right = sword((0.2, 0.2), (0.66, 0.66), (0.58, 0.76), (0.76, 0.58), (0.8, 0.8), (0.83, 0.83))
    left = [(mirrored(shape), color) for shape, color in right]
    return icon(*right, *left)


def close():
    cross = union(segment(0.36, 0.36, 0.64, 0.64, 0.06), segment(0.64, 0.36, 0.36, 0.64, 0.06))
    return icon((cross, WHITE), (circle(0.5, 0.5, 0.36), shaded((255, 110, 110), (220, 50, 60))))


def pause():
    bars = union(box(0.38, 0.5, 0.075, 0.22, 0.04), box(0.62, 0.5, 0.075, 0.22, 0.04))
    return icon((bars, WHITE))


def back():
    arrow = union(segment(0.3, 0.5, 0.74, 0.5, 0.07), segment(0.3, 0.5, 0.5, 0.3, 0.07),
                  segment(0.3, 0.5, 0.5, 0.7, 0.07))
    return icon((arrow, WHITE))


def chevron_left():
    return union(segment(0.62, 0.22, 0.36, 0.5, 0.09), segment(0.36, 0.5, 0.62, 0.78, 0.09))


def profile():
    shoulders = intersect(circle(0.5, 0.9, 0.3), half_plane(0.0, 1.0, 0.82))
    return icon((circle(0.5, 0.36, 0.15), shaded(BLUE, BLUE_DEEP, 0.2, 0.5)),
                (shoulders, shaded(BLUE, BLUE_DEEP, 0.6, 0.82)))


def avatar(color):
    """A ranking row's picture of a player without one: a head and shoulders on a disc of the mode's colour."""
    disc = circle(0.5, 0.5, 0.38)
    person = union(circle(0.5, 0.4, 0.12), intersect(circle(0.5, 0.84, 0.25), disc))
    return icon((person, WHITE), (disc, shaded(mix(color, WHITE, 0.2), color)))


def copy():
    lines = union(*(box(0.58, y, 0.11, 0.018, 0.018) for y in (0.5, 0.58, 0.66)))
    return icon((lines, GREY), (box(0.58, 0.58, 0.2, 0.24, 0.05), WHITE),
                (box(0.42, 0.42, 0.2, 0.24, 0.05), SILVER_DEEP))


def music():
    notes = union(circle(0.34, 0.74, 0.1), circle(0.72, 0.66, 0.1), box(0.41, 0.48, 0.03, 0.26),
                  box(0.79, 0.4, 0.03, 0.26), polygon([(0.38, 0.22), (0.82, 0.12), (0.82, 0.24), (0.38, 0.34)]))
    return icon((notes, shaded(PURPLE, (120, 60, 220))))


def speaker():
    cone = union(box(0.28, 0.5, 0.08, 0.11, 0.02), polygon([(0.3, 0.4), (0.5, 0.22), (0.5, 0.78), (0.3, 0.6)]))
    right_of = half_plane(-1.0, 0.0, -0.6)
    waves = union(intersect(ring(0.5, 0.5, 0.17, 0.035), right_of), intersect(ring(0.5, 0.5, 0.3, 0.035), right_of))
    return icon((union(cone, waves), shaded(CYAN, (30, 150, 210))))


def haptic():
    marks = union(segment(0.22, 0.38, 0.22, 0.62, 0.03), segment(0.13, 0.44, 0.13, 0.56, 0.03),
                  segment(0.78, 0.38, 0.78, 0.62, 0.03), segment(0.87, 0.44, 0.87, 0.56, 0.03))
    return icon((box(0.5, 0.47, 0.1, 0.19, 0.02), (60, 50, 80)), (box(0.5, 0.5, 0.15, 0.28, 0.05), ORANGE),
                (marks, ORANGE))


def sparkle():
    big = polygon(star(0.46, 0.54, 0.34, 0.1, 4))
    small = polygon(star(0.76, 0.24, 0.13, 0.045, 4))
    return icon((union(big, small), shaded((255, 240, 120), GOLD_DEEP)))


def letter_tile(color, *glyph):
    return icon(*((shape, WHITE) for shape in glyph), (box(0.5, 0.5, 0.34, 0.34, 0.1), color))


def discord_like():
    face = subtract(box(0.5, 0.54, 0.24, 0.16, 0.12), union(circle(0.42, 0.53, 0.045), circle(0.58, 0.53, 0.045)))
    return icon((face, WHITE), (box(0.5, 0.5, 0.34, 0.34, 0.1), (96, 104, 240)))


def guide():
    return icon((box(0.6, 0.3, 0.035, 0.1), RED), (box(0.68, 0.52, 0.04, 0.26, 0.01), WHITE),
                (box(0.48, 0.5, 0.24, 0.32, 0.04), shaded((90, 210, 140), (40, 150, 100))))


def google_like():
    g = union(subtract(ring(0.5, 0.5, 0.2, 0.06), intersect(half_plane(-1.0, 0.0, -0.5), half_plane(0.0, 1.0, 0.48))),
              box(0.62, 0.5, 0.09, 0.05))
    return icon((g, (66, 133, 244)), (circle(0.5, 0.5, 0.36), WHITE))


def apple_like():
    fruit = subtract(union(circle(0.4, 0.56, 0.22), circle(0.6, 0.56, 0.22), circle(0.5, 0.68, 0.2)),
                     circle(0.5, 0.3, 0.07))
    leaf = intersect(circle(0.48, 0.12, 0.14), circle(0.66, 0.3, 0.14))
    # Light, so that it shows on the dark button of its provider as well as on a light one.
    return icon((leaf, (90, 200, 90)), (fruit, shaded(WHITE, SILVER_DEEP)))


def bird():
    body = union(circle(0.46, 0.58, 0.2), circle(0.64, 0.38, 0.11),
                 polygon([(0.72, 0.34), (0.88, 0.34), (0.74, 0.42)]),
                 polygon([(0.3, 0.5), (0.1, 0.36), (0.2, 0.6)]))
    wing = intersect(circle(0.42, 0.42, 0.2), circle(0.3, 0.62, 0.2))
    return icon((circle(0.67, 0.36, 0.025), INK), (wing, (150, 215, 255)), (body, shaded((60, 180, 250), (20, 130, 220))))


def facebook_like():
    hook = intersect(ring(0.68, 0.36, 0.14, 0.06), half_plane(1.0, 0.0, 0.68), half_plane(0.0, 1.0, 0.36))
    f = union(segment(0.54, 0.36, 0.54, 0.84, 0.06), hook, segment(0.42, 0.52, 0.68, 0.52, 0.05))
    return letter_tile((24, 119, 242), f)


def wallet():
    return icon((circle(0.74, 0.58, 0.03), INK), (box(0.76, 0.58, 0.1, 0.08, 0.03), (255, 200, 120)),
                (box(0.46, 0.34, 0.28, 0.06, 0.04), (214, 100, 20)),
                (box(0.5, 0.58, 0.34, 0.24, 0.06), shaded(ORANGE, (230, 110, 20))))


def no_connection():
    base_y = 0.76
    wedge = lambda x, y: (y - base_y) + abs(x - 0.5) * 0.9  # inside above the two slanted lines
    arcs = union(*(intersect(ring(0.5, base_y, r, 0.045), wedge) for r in (0.2, 0.36, 0.52)), circle(0.5, base_y, 0.06))
    return icon((segment(0.2, 0.2, 0.8, 0.8, 0.05), RED), (arcs, GREY))


def crown():
    points = [(0.16, 0.72), (0.12, 0.32), (0.34, 0.5), (0.5, 0.22), (0.66, 0.5), (0.88, 0.32), (0.84, 0.72)]
    tips = union(circle(0.12, 0.32, 0.05), circle(0.5, 0.22, 0.05), circle(0.88, 0.32, 0.05))
    return icon((circle(0.5, 0.6, 0.055), RED), (union(polygon(points), tips), shaded(GOLD, GOLD_DEEP)),
                (box(0.5, 0.77, 0.35, 0.05, 0.02), GOLD_DEEP))


def trophy():
    bowl = union(box(0.5, 0.26, 0.22, 0.08), intersect(circle(0.5, 0.32, 0.22), half_plane(0.0, -1.0, -0.3)))
    handles = union(intersect(ring(0.28, 0.36, 0.1, 0.03), half_plane(1.0, 0.0, 0.3)),
                    intersect(ring(0.72, 0.36, 0.1, 0.03), half_plane(-1.0, 0.0, -0.7)))
    stand = union(box(0.5, 0.64, 0.05, 0.1), box(0.5, 0.8, 0.2, 0.05, 0.02))
    return icon((polygon(star(0.5, 0.36, 0.1, 0.045)), WHITE), (bowl, shaded(GOLD, GOLD_DEEP, 0.2, 0.55)),
                (union(handles, stand), GOLD_DEEP))


def finger():
    index = segment(0.42, 0.17, 0.42, 0.58, 0.07)
    knuckles = union(circle(0.56, 0.52, 0.065), circle(0.67, 0.56, 0.06), circle(0.75, 0.62, 0.052))
    palm = box(0.56, 0.68, 0.19, 0.14, 0.08)
    thumb = segment(0.3, 0.6, 0.4, 0.7, 0.06)
    skin = shaded(SKIN, (240, 176, 130))
    creases = union(ring(0.56, 0.52, 0.065, 0.008), ring(0.67, 0.56, 0.06, 0.008))
    return icon((box(0.56, 0.86, 0.17, 0.05, 0.02), BLUE), (index, skin), (intersect(creases, palm), (214, 150, 110)),
                (union(knuckles, palm), skin), (thumb, (246, 190, 146)))


def lock():
    shackle = union(intersect(ring(0.5, 0.36, 0.15, 0.045), half_plane(0.0, 1.0, 0.38)),
                    segment(0.35, 0.36, 0.35, 0.48, 0.045), segment(0.65, 0.36, 0.65, 0.48, 0.045))
    keyhole = union(circle(0.5, 0.6, 0.05), box(0.5, 0.68, 0.022, 0.06))
    return icon((keyhole, INK), (box(0.5, 0.64, 0.26, 0.2, 0.05), shaded(GOLD, GOLD_DEEP, 0.45, 0.85)),
                (shackle, SILVER_DEEP))


def podium():
    return union(box(0.5, 0.54, 0.08, 0.16, 0.015), box(0.33, 0.6, 0.08, 0.1, 0.015), box(0.67, 0.64, 0.08, 0.06, 0.015))


def bolt():
    points = [(0.58, 0.04), (0.22, 0.56), (0.46, 0.56), (0.36, 0.96), (0.80, 0.40), (0.54, 0.40), (0.70, 0.04)]
    return polygon([(0.5 + (x - 0.5) * 0.5, 0.5 + (y - 0.5) * 0.5) for x, y in points])


def flag(checkered):
    cloth = polygon([(0.38, 0.26), (0.72, 0.3), (0.72, 0.54), (0.38, 0.5)])
    pole = segment(0.36, 0.24, 0.36, 0.76, 0.025)
    if not checkered:
        return [(union(cloth, pole), WHITE)]
    squares = lambda x, y: INK if (math.floor(x / 0.085) + math.floor(y / 0.085)) % 2 else WHITE
    return [(pole, WHITE), (cloth, squares)]


def calendar():
    sheet = box(0.5, 0.56, 0.32, 0.28, 0.06)
    header = intersect(sheet, half_plane(0.0, 1.0, 0.4))
    days = union(*(box(0.32 + 0.12 * col, 0.5 + 0.12 * row, 0.035, 0.035, 0.01)
                   for row in range(3) for col in range(4) if (row, col) != (1, 2)))
    rings = union(segment(0.36, 0.2, 0.36, 0.32, 0.03), segment(0.64, 0.2, 0.64, 0.32, 0.03))
    return icon((rings, SILVER_DEEP), (box(0.56, 0.62, 0.045, 0.045, 0.01), RED), (days, SILVER_DEEP),
                (header, RED), (sheet, WHITE))


ICONS = {
    "IconSettings": entry(gear()),
    "IconBell": entry(bell()),
    "IconShop": entry(bag()),
    "IconPrizes": entry(gift()),
    "IconPlay": entry(play()),
    "IconCompete": entry(swords()),
    "IconClose": entry(close()),
    "IconBack": entry(back()),
    "IconPause": entry(pause()),
    "IconArrowLeft": entry(icon((chevron_left(), shaded(GOLD, GOLD_DEEP)))),
    "IconArrowRight": entry(icon((mirrored(chevron_left()), shaded(GOLD, GOLD_DEEP)))),
    "IconProfile": entry(profile()),
    "AvatarCommon": entry(avatar(BLUE)),
    "AvatarLimited": entry(avatar(PURPLE)),
    "AvatarEpic": entry(avatar(ORANGE)),
    "IconCopy": entry(copy()),
    "IconMusic": entry(music()),
    "IconSound": entry(speaker()),
    "IconHaptic": entry(haptic()),
    "IconQuality": entry(sparkle()),
    "IconTwitter": entry(letter_tile((24, 24, 28), segment(0.36, 0.32, 0.64, 0.68, 0.05),
                                     segment(0.64, 0.32, 0.36, 0.68, 0.035))),
    "IconDiscord": entry(discord_like()),
    "IconGuide": entry(guide()),
    "IconGoogle": entry(google_like()),
    "IconApple": entry(apple_like()),
    "IconTwitterBird": entry(bird()),
    "IconFacebook": entry(facebook_like()),
    "IconWallet": entry(wallet()),
    "IconNoConnection": entry(no_connection()),
    "IconCrown": entry(crown()),
    "IconTrophy": entry(trophy()),
    "IconFinger": entry(finger()),
    "IconLock": entry(lock()),
    "IconBrawlResults": entry(badge(ORANGE, (podium(), WHITE))),
    "IconDailyZips": entry(badge(GREEN, (bolt(), GOLD))),
    "IconWorldCupStarts": entry(badge(BLUE, *flag(False))),
    "IconWorldCupEnds": entry(badge(PURPLE, *flag(True))),
    "IconCalendar": entry(calendar()),
}
