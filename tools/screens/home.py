"""The home tab: the logo, the daily zips, the solo level's number and the play button."""

from layout import HUD_HEIGHT, TAB_BAR_HEIGHT, Rect, bottom, component, fill, left, right, top, top_left
from widgets import GO, GOLD, SOFT_TEXT, WHITE, button, card, icon, label, panel

PLAY_WIDTH, PLAY_HEIGHT = 320, 116


def play_button(name, y, caption_size):
    """A play button that pops in when shown (the scale is its controller's) and pulses its caption until the
    player first taps it. Its width is a share of the screen's, so no screen scaler takes its scale."""
    half = PLAY_WIDTH / 2 / 540
    rect = Rect((0.5 - half, 0), (0.5 + half, 0), (0.5, 0.5), (0, PLAY_HEIGHT), (0, y + PLAY_HEIGHT / 2))
    play = button(name, rect, "PLAY", GO, size=caption_size, extra=[component("PlayButtonController")])
    caption = next(child for child in play.children if child.name == "Label")
    caption.components.append(component("ButtonScaleLoopBeforeClicked", scale=1.08, duration=0.6))
    return play


def home():
    # Signed out, the wait text and the (unclickable) claim button show together, side by side.
    reward = component("DailyRewardController", waitText="Wait Text", claimButton="Claim Button")
    daily = card("Daily Reward", bottom(TAB_BAR_HEIGHT + 232, 440, 112), color="#23305EE6", extra=[reward], children=[
        icon("Icon", left(14, 64, 64), "IconDailyZips"),
        label("Caption", top_left(92, 12, 200, 34), "DAILY ZIPS", 26, GOLD, "MiddleLeft", bold=True),
        label("Wait Text", fill(left=92, top=48, right=150, bottom=8), "Please log in to claim your daily reward",
              18, SOFT_TEXT, "MiddleLeft"),
        button("Claim Button", right(14, 124, 60), "CLAIM", GO, size=26),
    ])
    return panel("Home", ["ZarvoPlay"], children=[
        icon("Logo", top(HUD_HEIGHT + 2, 256, 192), "Logo"),
        daily,
        label("Level Text", bottom(TAB_BAR_HEIGHT + 164, 300, 56), "Level 1", 38, WHITE, bold=True, shadow=True,
              extra=[component("SoloLevelTextController")]),
        play_button("Play Button", TAB_BAR_HEIGHT + 36, 56),
    ])
