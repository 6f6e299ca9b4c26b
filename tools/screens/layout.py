"""Scene objects of the screens: rectangles placed in the 540 x 960 design space, and the widgets built of them.

A rectangle is given by its anchors, pivot, size and offset from the anchors; the scene file stores the
object's local position, which is computed here from the parent's rectangle, so every panel is laid out for
the portrait design size and follows its anchors on other screens.
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "levels"))
from generate_levels import comp as component  # noqa: E402,F401  a component entry {"type", "settings"}

DESIGN = (540.0, 960.0)
# The home tabs' top row and tab bar, and the width of their cards.
HUD_HEIGHT = 96
TAB_BAR_HEIGHT = 104
CONTENT_WIDTH = 476


class Rect:
    def __init__(self, anchor_min, anchor_max, pivot, size, offset=(0.0, 0.0)):
        self.anchor_min = anchor_min
        self.anchor_max = anchor_max
        self.pivot = pivot
        self.size = size
        self.offset = offset

    def resolved_size(self, parent_size):
        return tuple(self.size[i] + parent_size[i] * (self.anchor_max[i] - self.anchor_min[i]) for i in range(2))

    def local_position(self, parent_size, parent_pivot):
        position = []
        for i in range(2):
            along = self.anchor_min[i] + (self.anchor_max[i] - self.anchor_min[i]) * self.pivot[i]
            position.append(round(-parent_pivot[i] * parent_size[i] + parent_size[i] * along + self.offset[i], 2))
        return position

    def settings(self):
        return {
            "anchorMin": list(self.anchor_min),
            "anchorMax": list(self.anchor_max),
            "pivot": list(self.pivot),
            "sizeDelta": list(self.size),
        }


# Rectangles by where they sit in their parent; x right, y down from the named edge.
def fill(left=0, top=0, right=0, bottom=0):
    return Rect((0, 0), (1, 1), (0.5, 0.5), (-(left + right), -(top + bottom)), ((left - right) / 2, (bottom - top) / 2))


def top(y, width, height, x=0):
    return Rect((0.5, 1), (0.5, 1), (0.5, 1), (width, height), (x, -y))


def top_band(y, height, left=0, right=None):
    right = left if right is None else right
    return Rect((0, 1), (1, 1), (0.5, 1), (-(left + right), height), ((left - right) / 2, -y))


def bottom_band(y, height, left=0, right=None):
    right = left if right is None else right
    return Rect((0, 0), (1, 0), (0.5, 0), (-(left + right), height), ((left - right) / 2, y))


def bottom(y, width, height, x=0):
    return Rect((0.5, 0), (0.5, 0), (0.5, 0), (width, height), (x, y))


def top_left(x, y, width, height):
    return Rect((0, 1), (0, 1), (0, 1), (width, height), (x, -y))


def top_right(x, y, width, height):
    return Rect((1, 1), (1, 1), (1, 1), (width, height), (-x, -y))


def left(x, width, height, y=0):
    return Rect((0, 0.5), (0, 0.5), (0, 0.5), (width, height), (x, y))


def right(x, width, height, y=0):
    return Rect((1, 0.5), (1, 0.5), (1, 0.5), (width, height), (-x, y))


def center(width, height, x=0, y=0):
    return Rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (width, height), (x, y))


class Node:
    def __init__(self, name, rect, components=(), children=(), active=True):
        self.name = name
        self.rect = rect
        self.components = list(components)
        self.children = list(children)
        self.active = active

    def to_json(self, parent_size=DESIGN, parent_pivot=(0.5, 0.5)):
        size = self.rect.resolved_size(parent_size)
        entry = {"name": self.name}
        if not self.active:
            entry["active"] = False
        x, y = self.rect.local_position(parent_size, parent_pivot)
        if x or y:
            entry["transform"] = {"position": [x, y, 0]}
        entry["components"] = [{"type": "RectTransform", "settings": self.rect.settings()}] + self.components
        if self.children:
            entry["children"] = [child.to_json(size, self.rect.pivot) for child in self.children]
        return entry
