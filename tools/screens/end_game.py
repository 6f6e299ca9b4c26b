"""The end screen: the run's score, the World Cup rows around the player, and the buttons that lead on."""

from layout import Node, bottom_band, component, fill, top
from rank_rows import rank_row
from widgets import GO, GOLD, NIGHT, NIGHT_CARD, PRIMARY, SOFT_TEXT, WHITE, button, card, icon, image, label, loader, \
    panel, shape

ROW_HEIGHT = 88
ROW_GAP = 8
WIDTH = 476


def level_title(name, sprite, caption, color):
    """What was played, at the top: its icon and its name."""
    return Node(name, top(24, WIDTH, 112), [], [
        icon("Icon", top(0, 64, 64), sprite),
        label("Caption", top(66, WIDTH, 46), caption, 40, color, bold=True, shadow=True),
    ], active=False)


def new_record():
    """A gold badge under the score, laid out by its group so it fits its caption."""
    group = component("VerticalLayoutGroup", padding={"left": 16, "right": 16, "top": 4, "bottom": 4},
                      childAlignment="MiddleCenter", childControlWidth=True, childControlHeight=True)
    return Node("New Record", top(304, 260, 48), [shape("Pill", GOLD), group], [
        label("Caption", fill(), "NEW RECORD!", 26, NIGHT, bold=True),
    ], active=False)


def rank_block():
    rows = [rank_row(f"Row {i + 1}", top(i * (ROW_HEIGHT + ROW_GAP), WIDTH, ROW_HEIGHT)) for i in range(3)]
    for row in rows:
        row.active = False
    return Node("Rank", top(372, WIDTH, 3 * ROW_HEIGHT + 2 * ROW_GAP), [], rows, active=False)


def end_game():
    view = component("EndGameViewController", scoreController=".", tournamentTitleGo="Tournament Title",
                     brawlTitleGo="Brawl Title", rankGo="Rank", mainButtonText="Main Button/Label",
                     mainButton="Main Button", secondaryButton="Secondary Button", mainButtonLoader="Loader")
    score = component("EndGameScoreController", score="Score", rankEntry1="Rank/Row 1", rankEntry2="Rank/Row 2",
                      rankEntry3="Rank/Row 3", newRecordController=".")
    record = component("ScoreNewRecordController", newRecordAlert="New Record")
    # The buttons pop in by their scale, so they stretch with the screen's width rather than being scaled to
    # fit it. The loader stands beside the main button, not in it: the button is shrunk to nothing meanwhile.
    main = button("Main Button", bottom_band(170, 108, 90), "CONTINUE", GO, size=42)
    secondary = button("Secondary Button", bottom_band(60, 80, 110), "RANKING", PRIMARY, size=28,
                       icon_sprite="IconCrown", icon_size=44)
    secondary.active = False
    waiting = loader(bottom_band(170, 108, 90), NIGHT_CARD, "Button")
    return panel("End Game", ["ZarvoEndGame"], extra=[view, score, record], children=[
        Node("Backdrop", fill(), [image(NIGHT)]),
        level_title("Tournament Title", "IconTrophy", "WORLD CUP", GOLD),
        level_title("Brawl Title", "IconBrawlResults", "BRAWL", WHITE),
        card("Score Card", top(148, WIDTH, 180), color=NIGHT_CARD, children=[
            label("Caption", top(14, 420, 36), "SCORE", 28, SOFT_TEXT, bold=True),
        ]),
        Node("Score Text", top(194, WIDTH, 104), [
            component("Text", text="000000", fontSize=92, alignment="MiddleCenter", color=WHITE, raycastTarget=False,
                      font="Display"),
            component("ScoreTextController", score="Score", leadingZerosColor="#4A5A8CFF", scoreColor="#FFC83DFF",
                      totalDigits=6),
        ]),
        new_record(),
        rank_block(),
        main,
        waiting,
        secondary,
    ])
