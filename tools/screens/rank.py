"""The World Cup ranking after a tournament run: the podium, the whole list (its rows real only where they show) and
the player's own row pinned under it."""

from layout import Node, bottom, component, fill, top, top_left
from rank_rows import ROW_HEIGHT, rank_row, top_panel
from widgets import CLEAR, GO, GOLD, INK, NIGHT, button, image, label, panel, title

LIST_WIDTH = 476
ROW_SPACING = 12
PANEL_SIZE = (150, 196)
# Gold, silver and bronze place badges.
PLACES = [("First", 0, GOLD), ("Second", -166, "#D5DCEBFF"), ("Third", 166, "#E39A5EFF")]


def podium_panel(name, x, badge_color, place):
    panel_node = top_panel(name, top(0 if place == 1 else 28, *PANEL_SIZE, x))
    panel_node.children.append(Node("Place", top_left(-8, -8, 40, 40), [image(badge_color, "Circle")], [
        label("Text", fill(bottom=2), str(place), 24, INK, bold=True),
    ]))
    return panel_node


def ranking_list(rect):
    """The scroll view: rows stand in its content at their places; the templates wait beside it, switched off."""
    row_rect = top(0, LIST_WIDTH, ROW_HEIGHT)
    row_template = rank_row("Row Template", row_rect)
    row_template.active = False
    return Node("List", rect, [image(CLEAR, raycast=True), component("ScrollRect", content="Content", horizontal=False)], [
        Node("Content", top(0, LIST_WIDTH, ROW_HEIGHT)),
        row_template,
        Node("Placeholder Template", row_rect, active=False),
    ])


def rank():
    view = component("RankViewController", entryTemplate="List/Row Template",
                     fakeEntryTemplate="List/Placeholder Template", content="List/Content", playerEntry="Player Row",
                     topPanel1="Podium/First", topPanel2="Podium/Second", topPanel3="Podium/Third", scrollRect="List",
                     itemSpacing=ROW_SPACING)
    podium = Node("Podium", top(84, 500, PANEL_SIZE[1] + 28),
                  children=[podium_panel(name, x, color, place + 1) for place, (name, x, color) in enumerate(PLACES)])
    return panel("Rank", ["ZarvoRank"], extra=[view], children=[
        Node("Backdrop", fill(), [image(NIGHT)]),
        title("Title", top(18, 500, 60), "RANKING"),
        podium,
        ranking_list(top(324, LIST_WIDTH, 384)),
        label("You", bottom(218, LIST_WIDTH, 28), "YOUR PLACE", 20, GOLD, "MiddleLeft", bold=True),
        rank_row("Player Row", bottom(126, LIST_WIDTH, ROW_HEIGHT), show_alert=True),
        button("Continue Button", bottom(24, 320, 88), "CONTINUE", GO, size=40,
               extra=[component("RankContinueButton")]),
    ])
