"""The look of the screens: one palette and the few widgets every screen is built from."""

from layout import Node, component, fill, left, center, top

# A night-blue game with warm call-to-action colours.
INK = "#1E2A4AFF"
NIGHT = "#141C3CF2"
NIGHT_CARD = "#23305EFF"
CARD = "#FFFFFFFF"
CARD_LINE = "#E3E9F7FF"
PRIMARY = "#3D8BFFFF"
GO = "#2FCB6AFF"
GOLD = "#FFC83DFF"
DANGER = "#FF5468FF"
MUTED = "#8A97B8FF"
SOFT_TEXT = "#B8C4E6FF"
WHITE = "#FFFFFFFF"
CLEAR = "#FFFFFF00"
SHADE = "#000000D9"
OUTLINE = "#0F1633B3"


def image(color, sprite=None, raycast=False, sliced=False, preserve=False):
    settings = {"color": color, "raycastTarget": raycast}
    if sprite:
        settings["sprite"] = sprite
    if sliced:
        settings["type"] = "Sliced"
    if preserve:
        settings["preserveAspect"] = True
    return component("Image", **settings)


def shape(sprite, color, raycast=False):
    """A rounded, sliced shape of the sprite catalogue, tinted."""
    return image(color, sprite, raycast=raycast, sliced=True)


def text(value, size, color=WHITE, align="MiddleCenter", display=False):
    """A label, in the rounded display font for titles and captions."""
    settings = {"text": value, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    if display:
        settings["font"] = "Display"
    return component("Text", **settings)


def outline(color=OUTLINE, distance=2):
    return component("Outline", effectColor=color, effectDistance=[distance, -distance])


def label(name, rect, value, size=28, color=WHITE, align="MiddleCenter", bold=False, shadow=False, extra=()):
    components = [text(value, size, color, align, display=bold)]
    if shadow:
        components.append(outline())
    return Node(name, rect, components + list(extra))


def title(name, rect, value, size=52):
    """A screen's title in the display font."""
    return label(name, rect, value, size, WHITE, bold=True, shadow=True)


def icon(name, rect, sprite, color=WHITE):
    return Node(name, rect, [image(color, sprite, preserve=True)])


def card(name, rect, children=(), color=CARD, sprite="Panel", extra=()):
    return Node(name, rect, [shape(sprite, color)] + list(extra), children)


def button(name, rect, caption=None, color=PRIMARY, caption_color=WHITE, size=30, sprite="Button",
           icon_sprite=None, icon_size=None, extra=(), children=(), tints=None):
    """A pressable rounded button: its caption centred, or beside its icon when it has both."""
    inner = []
    height = rect.size[1]
    if icon_sprite:
        side = icon_size or height * 0.62
        at = left(22, side, side, 3) if caption else center(side, side, 0, 3)
        inner.append(icon("Icon", at, icon_sprite))
    if caption:
        inset = 22 + (icon_size or height * 0.62) + 10 if icon_sprite and caption else 12
        at = fill(left=inset, right=12, bottom=6) if icon_sprite else fill(left=12, right=12, bottom=6)
        inner.append(label("Label", at, caption, size, caption_color, bold=True))
    feel = component("ButtonOnClickFeedbacks", punchScale=True, sfx=True, haptic=True, punchScaleAmount=0.12)
    swap = {"transition": "SpriteSwap", "pressedSprite": "ButtonPressed"} if sprite == "Button" else {}
    press = component("Button", **swap, **({"colors": tints} if tints else {}))
    components = [shape(sprite, color, raycast=True), press, feel] + list(extra)
    return Node(name, rect, components, inner + list(children))


def round_button(name, rect, icon_sprite, color=NIGHT_CARD, extra=(), children=()):
    return button(name, rect, None, color, sprite="Circle", icon_sprite=icon_sprite,
                  icon_size=rect.size[1] * 0.62, extra=extra, children=children)


def waiting(name, rect, what, color=SOFT_TEXT, size=24):
    """The one line a place waiting for a later feature shows."""
    return label(name, rect, what, size, color)


def scroll_list(name, rect, placeholder, width):
    """A vertical scroll view, back at its top whenever it opens, whose content grows with the rows a later feature
    fills it with; until then it shows one line."""
    content = Node("Content", top(0, width, 120),
                   [component("VerticalLayoutGroup", padding={"top": 16, "left": 16, "right": 16}, spacing=12,
                              childAlignment="UpperCenter", childForceExpandWidth=False,
                              childForceExpandHeight=False, fitHeightToChildren=True)],
                   [waiting("Waiting", top(0, width - 32, 80), placeholder)])
    return Node(name, rect,
                [image(CLEAR, raycast=True), component("ScrollRect", content="Content", horizontal=False),
                 component("ScrollRectToTop", onEnable=True)],
                [content])


def panel(name, states, children=(), fade=True, extra=()):
    """A screen of its own, shown while one of its states is current: a nested canvas with a group, faded in
    and out as one. Its elements of a fixed size shrink on screens narrower than 9:16."""
    animator = {"startVisible": False}
    if len(states) == 1:
        animator["associatedState"] = states[0]
    else:
        animator["associatedStates"] = states
    if fade:
        animator.update(fadeIn=True, fadeInDuration=0.2, fadeOut=True, fadeOutDuration=0.15)
    for child in children:
        scaled = any(entry["type"] == "RectTransformMinMaxScaler" for entry in child.components)
        if child.rect.anchor_min == child.rect.anchor_max and not scaled:
            child.components.append(component("RectTransformMinMaxScaler"))
    components = [component("Canvas"), component("CanvasGroup"), component("CanvasAnimator", **animator)]
    return Node(name, fill(), components + list(extra), children)


def popup(name, body_rect, body_children, body_extra=()):
    """A modal: a shade over the screen that catches touches, and its body card popping in above it (smaller on
    screens narrower than 9:16)."""
    return Node(name, fill(), [component("PopupController", background="Background", body="Body")], [
        Node("Background", fill(), [image(SHADE, raycast=True)]),
        card("Body", body_rect, body_children, extra=[component("RectTransformMinMaxScaler")] + list(body_extra)),
    ])


def loader(rect, veil="#FFFFFFCC", sprite=None):
    """Three dots pulsing over a veil while a request is on its way."""
    dots = [Node(f"Dot {i + 1}", center(20, 20, (i - 1) * 32), [image(PRIMARY, "Dot")]) for i in range(3)]
    return Node("Loader", rect, [image(veil, sprite, raycast=True, sliced=sprite is not None),
                                 component("Loader", dots=[f"Dot {i + 1}" for i in range(3)], bgImage=".")], dots)
