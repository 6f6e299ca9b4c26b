"""The white shapes that images tint and slice: panels, buttons, pills, frames, a shadow, a gradient, dots.

Drawn at two pixels a canvas unit, so corners stay sharp on large windows. SHAPES maps a name to
(width, height, border (left, bottom, right, top) in pixels, picture, samples per pixel side).
"""
from drawing import box, circle, layers, subtract

PANEL = 128
RADIUS = 40
CORNER = 48  # the slice border: the rounding and a little straight edge
LIP = 12  # the darker bottom edge of a button
WHITE = (255, 255, 255)
PRESSED_WHITE = (236, 236, 236)
LIP_GREY = (170, 170, 170)


def rounded(width, height, top, bottom, radius, left=0.0, right=None):
    """A rounded rectangle given in pixels on a width x height picture (distances in pixels over width)."""
    right = width if right is None else right
    inner = box((left + right) / 2, (top + bottom) / 2, (right - left) / 2, (bottom - top) / 2, radius)
    return lambda x, y: inner(x * width, y * height) / width


def button(body_top, body_color):
    height = PANEL + LIP
    return layers((rounded(PANEL, height, body_top, body_top + PANEL, RADIUS), body_color),
                  (rounded(PANEL, height, LIP, height, RADIUS), LIP_GREY))


def frame(stroke):
    outer = rounded(PANEL, PANEL, 0, PANEL, RADIUS)
    inner = rounded(PANEL, PANEL, stroke, PANEL - stroke, RADIUS - stroke, stroke, PANEL - stroke)
    return layers((subtract(outer, inner), WHITE))


def shadow(inset=36, radius=20, spread=30.0):
    core = rounded(PANEL, PANEL, inset, PANEL - inset, radius, inset, PANEL - inset)

    def picture(x, y):
        # Opaque over the core, falling smoothly to clear `spread` pixels outside it.
        fall = max(0.0, 1.0 - max(0.0, core(x, y) * PANEL) / spread)
        alpha = round(255 * fall * fall * (3.0 - 2.0 * fall))
        return (255, 255, 255, alpha) if alpha else None
    return picture


def gradient(x, y):
    alpha = round(255 * (1.0 - y))
    return (255, 255, 255, alpha) if alpha else None


BUTTON_BORDER = (CORNER, CORNER + LIP, CORNER, CORNER)
SHAPES = {
    "Panel": (PANEL, PANEL, (CORNER,) * 4, layers((rounded(PANEL, PANEL, 0, PANEL, RADIUS), WHITE)), 4),
    "Button": (PANEL, PANEL + LIP, BUTTON_BORDER, button(0, WHITE), 4),
    # Pushed down onto its lip, a shade darker.
    "ButtonPressed": (PANEL, PANEL + LIP, BUTTON_BORDER, button(LIP - 2, PRESSED_WHITE), 4),
    "Pill": (PANEL, PANEL, (60,) * 4, layers((circle(0.5, 0.5, 0.5), WHITE)), 4),
    "Circle": (PANEL, PANEL, (0,) * 4, layers((circle(0.5, 0.5, 0.5), WHITE)), 4),
    "Outline": (PANEL, PANEL, (CORNER,) * 4, frame(6), 4),
    "Shadow": (PANEL, PANEL, (56,) * 4, shadow(), 1),
    "Gradient": (16, 128, (0,) * 4, gradient, 1),
    "Dot": (32, 32, (0,) * 4, layers((circle(0.5, 0.5, 0.47), WHITE)), 4),
}
