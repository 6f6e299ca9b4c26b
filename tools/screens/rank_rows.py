"""The ranking rows and podium panels the rank, end and brawl-results screens place: one look for a player of each
mode, the player's own in green. Run on its own, it writes the test scene that loads one of each
(tests/ui/competition/data/scenes/rank_rows.json).
"""
import json
import pathlib

from layout import Node, center, component, fill, left, right, top, top_left
from widgets import GO, GOLD, SOFT_TEXT, WHITE, image, label, outline, shape

ROW_HEIGHT = 88
ROW_COLOR = "#2E3C74FF"

# The score pill of a row and the outline of a podium panel: the player's, or the mode's of another player.
COLORS = {
    "colorPlayer": GO,
    "colorOtherCommon": "#3D8BFFFF",
    "colorOtherLimited": "#9B5CF0FF",
    "colorOtherEpic": "#F0962AFF",
}
AVATARS = {
    "defaultCommonAvatar": "AvatarCommon",
    "defaultLimitedAvatar": "AvatarLimited",
    "defaultEpicAvatar": "AvatarEpic",
}
PICTURE = [image(WHITE, "AvatarCommon", preserve=True)]


def rank_row(name, rect, show_alert=False):
    """A row of a ranking: rank (with a crown behind it for a winner), picture, name over prize, score pill."""
    entry = component("RankEntry", usernameText="Name", prizeText="Prize", scoreText="Score/Value",
                      profilePicture="Picture", **AVATARS, **COLORS, newRankAlert="New Rank Alert",
                      scoreGradient="Score/Gradient", rankText="Rank", newRankAlertText="New Rank Alert/Text",
                      scorePlainColor="Score", showNewRankAlert=show_alert, crownRankImage="Crown")
    return Node(name, rect, [shape("Panel", ROW_COLOR), entry], [
        Node("Crown", top_left(8, 2, 48, 40), [image(WHITE, "IconCrown", preserve=True)], active=False),
        label("Rank", left(4, 56, 60, -8), "1", 30, WHITE, bold=True, shadow=True),
        Node("Picture", left(62, 64, 64), PICTURE),
        # A name of the longest kind (15 characters) ends under the score pill, drawn over it.
        label("Name", fill(left=136, top=10, right=132, bottom=42), "Unknown", 24, WHITE, "MiddleLeft", bold=True),
        label("Prize", fill(left=136, top=46, right=132, bottom=10), "-", 22, GOLD, "MiddleLeft"),
        Node("Score", right(10, 116, 50), [shape("Pill", COLORS["colorOtherCommon"])], [
            Node("Gradient", fill(left=6, top=4, right=6, bottom=26), [shape("Pill", "#FFFFFF47")]),
            label("Value", fill(left=8, right=8), "0", 28, WHITE, bold=True, shadow=True),
        ]),
        Node("New Rank Alert", top_left(44, 4, 52, 26), [shape("Pill", GO)], [
            label("Text", fill(left=4, right=4), "+1", 20, WHITE, bold=True),
        ], active=False),
    ])


def top_panel(name, rect):
    """A podium panel: picture, name, six-digit score and prize, outlined in the panel's colour."""
    width = rect.size[0]
    panel = component("RankTopPanel", usernameText="Name", prizeText="Prize", scoreText="Score",
                      profilePicture="Picture", **AVATARS, **COLORS, outline=".", leadingZerosColor="#7F8CB0FF",
                      scoreColor=WHITE)
    return Node(name, rect, [shape("Panel", ROW_COLOR), outline(GO, 3), panel], [
        Node("Picture", top(12, 72, 72), PICTURE),
        label("Name", top(88, width - 12, 30), "Unknown", 16, WHITE, bold=True),
        label("Score", top(120, width - 12, 34), "000000", 28, WHITE, bold=True),
        label("Prize", top(156, width - 16, 28), "-", 20, GOLD),
    ])


TEST_SCENE = pathlib.Path(__file__).resolve().parents[2] / "tests/ui/competition/data/scenes/rank_rows.json"


def test_scene():
    """One row with the alert and one podium panel on a dark card, as the screens place them."""
    card = Node("Card", fill(), [shape("Panel", "#23305EFF")], [
        rank_row("Row", top(40, 476, ROW_HEIGHT), show_alert=True),
        top_panel("Podium", top(160, 150, 196)),
        label("Caption", top(380, 476, 30), "rows", 20, SOFT_TEXT),
    ])
    canvas = Node("Canvas", center(540, 960), [component("Canvas")], [card])
    return {"assets": [], "objects": [canvas.to_json()]}


if __name__ == "__main__":
    TEST_SCENE.write_text(json.dumps(test_scene(), indent=1, ensure_ascii=False) + "\n")
    print(f"wrote {TEST_SCENE}")
