"""The World Cup card's art: a background per rarity (476x280, the card's size, its corners rounded like the
panels') and the play button's two faces, yellow and light grey, sliced like the white button.

WORLD_CUP maps a name to (width, height, border, picture, samples per pixel side), as ui_shapes does.
"""
import math

from drawing import box, layers, mix
from ui_pictures import confetti, first_of, in_width_units
from ui_shapes import BUTTON_BORDER, LIP, PANEL, RADIUS, rounded

CARD_W, CARD_H = 476, 280
CORNER = 20 / CARD_W  # the panel sprite's rounding, in canvas units over the card's width


def backdrop(light, deep, flecks):
    h = CARD_H / CARD_W
    card = box(0.5, h / 2, 0.5, h / 2, CORNER)
    sky = lambda x, y: mix(light, deep, (x * 0.6 + y / h * 0.9) / 1.5)
    # Light falls from behind the cup, on the right, where the buttons stand.
    rays = lambda x, y: (255, 255, 255, 26) if int((math.atan2(y - 0.2, x - 0.76) + math.pi + 0.13) / (math.pi / 12)) % 2 \
        else None
    shade = lambda x, y: (0, 0, 0, round(70 * (y / h) ** 2)) if y > 0.0 else None
    # Confetti only where no text stands.
    flying = confetti(len(flecks) * 7, 40, h, flecks)
    picture = first_of(lambda x, y: flying(x, y) if x > 0.56 else None, shade, rays, sky)
    return in_width_units(lambda x, y: picture(x, y) if card(x, y) <= 0.0 else None, CARD_W, CARD_H)


def play_face(body, lip):
    height = PANEL + LIP
    return layers((rounded(PANEL, height, 0, PANEL, RADIUS), body), (rounded(PANEL, height, LIP, height, RADIUS), lip))


WORLD_CUP = {
    "WorldCupCommon": (CARD_W, CARD_H, (0, 0, 0, 0),
                       backdrop((52, 136, 236), (16, 40, 112), [(255, 255, 255), (120, 230, 255), (255, 214, 90)]), 2),
    "WorldCupLimited": (CARD_W, CARD_H, (0, 0, 0, 0),
                        backdrop((164, 92, 246), (48, 18, 112), [(255, 255, 255), (255, 150, 230), (200, 170, 255)]),
                        2),
    "WorldCupEpic": (CARD_W, CARD_H, (0, 0, 0, 0),
                     backdrop((246, 170, 46), (150, 48, 16), [(255, 255, 255), (255, 236, 140), (255, 120, 80)]), 2),
    "ButtonYellow": (PANEL, PANEL + LIP, BUTTON_BORDER, play_face((255, 232, 140), (222, 160, 40)), 4),
    "ButtonLightGray": (PANEL, PANEL + LIP, BUTTON_BORDER, play_face((214, 220, 232), (150, 158, 178)), 4),
}
