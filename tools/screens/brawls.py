"""The brawls: the compete screen's brawl card with its list, the details popup and the results screen."""

from layout import CONTENT_WIDTH, DESIGN, HUD_HEIGHT, Node, bottom, center, component, fill, left, right, top, top_left, top_right
from rank_rows import rank_row
from widgets import (CLEAR, GO, GOLD, INK, MUTED, NIGHT, NIGHT_CARD, PRIMARY, SHADE, SOFT_TEXT, WHITE, button, card,
                     icon, image, label, panel, round_button, title)

# The card's list sets the card's height: 830 units with Limited's three brawl types, 660 with Epic's two. The
# card is laid out in units of a third of a design pixel and drawn at a third of its size, so it fits under the
# World Cup card (277 and 220 pixels high).
UNITS = 3
# Under the World Cup card.
CARD_TOP = HUD_HEIGHT + 480
CARD_WIDTH = CONTENT_WIDTH
LIMITED_HEIGHT = 830
HEADER = 80
ENTRY_HEIGHT = 150
ENTRY_SPACING = 20
LIST_PADDING = 38
ENTRY_COLOR = "#2E3C70FF"
INFO_COLOR = "#44558FFF"


def u(pixels):
    """Design pixels in the card's units."""
    return pixels * UNITS


class ScaledNode(Node):
    """A node drawn at 1 / UNITS of its size from the first frame; its scaler keeps it there (and shrinks it on
    screens narrower than 9:16, as every panel element does). Its sliced images keep the corners of a full-size
    one."""

    def to_json(self, parent_size=DESIGN, parent_pivot=(0.5, 0.5)):
        entry = super().to_json(parent_size, parent_pivot)
        entry.setdefault("transform", {})["scale"] = [1 / UNITS, 1 / UNITS, 1]
        keep_corners(entry)
        return entry


def keep_corners(entry):
    for comp in entry["components"]:
        if comp["type"] == "Image" and comp.get("settings", {}).get("type") == "Sliced":
            comp["settings"]["pixelsPerUnitMultiplier"] = 1 / UNITS
    for child in entry.get("children", []):
        keep_corners(child)


def brawl_entry():
    """One brawl type: its first prize, the information button and the play button that shows the bet."""
    entry = component("BrawlEntry", rewardText="Reward Text", betText="Play Button/Label", button="Play Button",
                      infoButton="Info Button")
    play = button("Play Button", right(u(8), u(150), u(40)), None, GO, children=[
        label("Caption", left(u(12), u(50), u(30)), "PLAY", u(16), WHITE, "MiddleLeft", bold=True),
        label("Label", right(u(10), u(86), u(30)), "", u(20), WHITE, "MiddleRight", bold=True),
    ])
    info = round_button("Info Button", right(u(168), u(36), u(36)), None, INFO_COLOR, children=[
        label("Label", fill(bottom=u(2)), "i", u(22), WHITE, bold=True),
    ])
    return Node("Entry Template", top(0, u(CARD_WIDTH - 32), ENTRY_HEIGHT), [
        image(ENTRY_COLOR, "Panel", sliced=True), entry,
    ], [
        icon("Icon", left(u(10), u(32), u(32)), "IconTrophy", GOLD),
        label("Caption", top_left(u(52), u(5), u(160), u(18)), "1ST PRIZE", u(13), SOFT_TEXT, "MiddleLeft",
              bold=True),
        label("Reward Text", top_left(u(52), u(22), u(170), u(24)), "", u(22), GOLD, "MiddleLeft", bold=True),
        info,
        play,
    ], active=False)


def brawl_list():
    content = Node("Content", top(0, u(CARD_WIDTH - 16), 120), [
        component("VerticalLayoutGroup",
                  padding={"top": LIST_PADDING, "bottom": LIST_PADDING, "left": u(8), "right": u(8)},
                  spacing=ENTRY_SPACING, childAlignment="UpperCenter", childForceExpandWidth=False,
                  childForceExpandHeight=False, fitHeightToChildren=True),
    ])
    return Node("List", fill(left=u(8), top=u(HEADER), right=u(8), bottom=u(8)), [
        image(CLEAR, raycast=True), component("ScrollRect", content="Content", horizontal=False),
        component("ScrollRectToTop"),
    ], [content])


def brawl_card():
    """The compete screen's brawls of the current mode; invisible and untouchable in Practice and Common."""
    listener = component("BrawlRarityListener", brawlPanelRect=".", brawlPanelCG=".", brawlEntriesParent="List/Content",
                         brawlEntryTemplate="Entry Template", scrollRectToTop="List")
    scaler = component("RectTransformMinMaxScaler", minScale=0.8 / UNITS, maxScale=1 / UNITS, scaleFactor=1 / UNITS)
    return ScaledNode("Brawls", top(CARD_TOP, u(CARD_WIDTH), LIMITED_HEIGHT), [
        image(NIGHT_CARD, "Panel", sliced=True), component("CanvasGroup"), listener, scaler,
    ], [
        label("Caption", top(u(10), u(300), u(38)), "BRAWLS", u(32), WHITE, bold=True),
        label("Subtitle", top(u(48), u(440), u(24)), "Six players, one bet: the top three win", u(18), SOFT_TEXT),
        brawl_list(),
        brawl_entry(),
    ])


DETAILS_WIDTH = 420
PRIZES = [("1ST", GOLD), ("2ND", "#C9D3E8FF"), ("3RD", "#E0955AFF")]


def prize_row(index):
    place, color = PRIZES[index]
    return card(f"Prize {index + 1}", top(196 + index * 64, DETAILS_WIDTH - 64, 54), color="#F2F5FCFF", children=[
        card("Place", left(8, 64, 38), color=color, sprite="Pill", children=[
            label("Label", fill(bottom=2), place, 20, INK, bold=True),
        ]),
        label("Value", fill(left=88, right=16), "", 26, INK, "MiddleRight", bold=True),
    ])


def brawl_details_popup():
    """A brawl type's player count and prizes over the lobby. Its controller sits on the popups' root, which
    stays active while it opens and closes."""
    body = card("Body", center(DETAILS_WIDTH, 404), [
        label("Title", top(28, DETAILS_WIDTH - 120, 56), "BRAWL DETAILS", 32, INK, bold=True),
        round_button("Close Button", top_right(12, 12, 48, 48), "IconClose", "#E9EEF9FF"),
        card("Players", top(100, DETAILS_WIDTH - 64, 64), color=PRIMARY, children=[
            icon("Icon", left(14, 40, 40), "IconProfile"),
            label("Caption", fill(left=64, right=80), "PLAYERS", 24, WHITE, "MiddleLeft", bold=True),
            label("Value", fill(left=64, right=20), "", 32, WHITE, "MiddleRight", bold=True),
        ]),
        label("Prizes Caption", top(170, DETAILS_WIDTH - 64, 24), "PRIZES", 20, MUTED, "MiddleLeft", bold=True),
        *[prize_row(i) for i in range(3)],
    ], extra=[component("RectTransformMinMaxScaler")])
    return Node("Brawl Details", fill(), [], [Node("Background", fill(), [image(SHADE, raycast=True)]), body],
                active=False)


DETAILS = "Brawl Details/Body"
BRAWL_DETAILS_CONTROLLER = component(
    "BrawlDetailsPopup", popup="Brawl Details", popupBody=DETAILS, playerCountText=f"{DETAILS}/Players/Value",
    prize1Text=f"{DETAILS}/Prize 1/Value", prize2Text=f"{DETAILS}/Prize 2/Value",
    prize3Text=f"{DETAILS}/Prize 3/Value", closeButton=f"{DETAILS}/Close Button")

ROW_HEIGHT = 88
ROW_STEP = 96
ROWS_TOP = 168
# Between the fifth row and the sixth: the spacer once the brawl is over, VS while the player waits for the others.
GAP = 40


# A free seat's score pill reads "playing...": wider than a ranking's, the name and prize keeping what is left.
SCORE_WIDTH = 144
SEAT_RECTS = {
    "Score": right(10, SCORE_WIDTH, 50),
    "Name": fill(left=136, top=10, right=SCORE_WIDTH + 16, bottom=42),
    "Prize": fill(left=136, top=46, right=SCORE_WIDTH + 16, bottom=10),
}
SEAT_TEXTS = {"Rank": "-", "Name": "player", "Prize": "", "Score": "playing..."}


def brawl_row(name, rect):
    """A rank row that starts as a seat nobody has taken yet, until the screen fills it."""
    row = rank_row(name, rect)
    for child in row.children:
        child.rect = SEAT_RECTS.get(child.name, child.rect)
        if child.name in SEAT_TEXTS:
            label_node = child.children[-1] if child.name == "Score" else child
            label_node.components[0]["settings"]["text"] = SEAT_TEXTS[child.name]
    return row


def brawl_rows():
    rows = [brawl_row(f"Row {i + 1}", top(i * ROW_STEP, CARD_WIDTH, ROW_HEIGHT)) for i in range(5)]
    rows.append(brawl_row("Row 6", top(5 * ROW_STEP - 8 + GAP, CARD_WIDTH, ROW_HEIGHT)))
    return Node("Rows", top(ROWS_TOP, CARD_WIDTH, 5 * ROW_STEP - 8 + GAP + ROW_HEIGHT), [], rows)


GAP_TOP = ROWS_TOP + 5 * ROW_STEP - 8


def versus():
    return Node("VS", top(GAP_TOP, CARD_WIDTH, GAP), [], [
        Node("Left Line", left(0, 196, 3), [image("#FFFFFF40")]),
        card("Badge", center(64, 36), color=GOLD, sprite="Pill", children=[
            label("Label", fill(bottom=2), "VS", 22, INK, bold=True),
        ]),
        Node("Right Line", right(0, 196, 3), [image("#FFFFFF40")]),
    ])


def brawl_results():
    """The six players of the current brawl: ranks and crowns once all have played, the others' scores and the
    player pinned last while it fills up."""
    controller = component("BrawlResultsController", rankEntries=[f"Rows/Row {i + 1}" for i in range(6)],
                           spacerImage="Spacer", vsImage="VS", ongoingInfoPanel="Ongoing Info",
                           mainButton="Main Button", mainButtonText="Main Button/Label")
    ongoing = card("Ongoing Info", top(GAP_TOP + GAP + ROW_HEIGHT + 14, CARD_WIDTH, 56), color=NIGHT_CARD, children=[
        label("Text", fill(left=16, right=16), "Results come once all six have played", 20, SOFT_TEXT),
    ])
    return panel("Brawl Results", ["ZarvoBrawlResults"], children=[
        Node("Backdrop", fill(), [image(NIGHT)]),
        icon("Icon", top(28, 64, 64), "IconBrawlResults"),
        title("Title", top(96, 500, 60), "BRAWL RESULTS", 46),
        brawl_rows(),
        Node("Spacer", top(GAP_TOP + GAP // 2 - 1, CARD_WIDTH - 56, 3), [image("#FFFFFF33")], active=False),
        versus(),
        ongoing,
        button("Main Button", bottom(24, 320, 84), "CONTINUE", GO, size=38),
    ], extra=[controller])
