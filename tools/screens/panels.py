"""The state panels, the HUD and the tab bar."""

from brawls import brawl_card, brawl_results
from end_game import end_game
from home import home
from layout import (CONTENT_WIDTH, HUD_HEIGHT, TAB_BAR_HEIGHT, Node, Rect, bottom_band, center, component, fill,
                    left, right, top, top_band, top_left, top_right)
from rank import rank
from shop import prizes, shop
from widgets import (CLEAR, DANGER, GOLD, NIGHT, NIGHT_CARD, PRIMARY, WHITE, button, card, icon, image, label,
                     outline, panel, round_button, shape, text, title)
from world_cup import world_cup_card

TAB_STATES = ["ZarvoPlay", "ZarvoShop", "ZarvoPrizes", "ZarvoCompete"]

RARITY_WORDS = {
    "practiceStr": "<color=#E8EEF2>PRACTICE</color>",
    "commonStr": "<color=#7FD8FF>COMMON</color>",
    "limitedStr": "<sprite=2> <color=#C08BFF>LIMITED</color>",
    "epicStr": "<sprite=3> <color=#FFC247>EPIC</color>",
}


def backdrop():
    """The dim sheet a screen lays over the running scene."""
    return Node("Backdrop", fill(), [image(NIGHT)])


def currency_button(name, x, sprite, var, tint):
    # A four-digit balance fits beside its icon, and two pills leave room for the round buttons on 9:19.5.
    return button(name, top_left(x, 20, 112, 56), None, NIGHT_CARD, sprite="Pill", children=[
        icon("Icon", left(6, 36, 36), sprite, tint),
        label("Value", fill(left=44, right=10), "0", 22, WHITE, "MiddleRight", bold=True,
              extra=[component("IntTextListener", var=var)]),
    ])


def hud():
    """The top row of the home tabs. Panels fill the screen (their animator centres them), so the row's shade is
    an element of its own."""
    guard = component("HudZarvoAuthGuard", elementsHolder="Profile Button", notifButton="Notifications Button",
                      zipsButton="Zips Button", gemsButton="Gems Button")
    return panel("HUD", TAB_STATES, fade=False, extra=[guard], children=[
        Node("Shade", top_band(0, HUD_HEIGHT), [image("#0A1030B3", "Gradient")]),
        currency_button("Gems Button", 16, "Gem", "HardCurrency", WHITE),
        currency_button("Zips Button", 136, "Zip", "SoftCurrency", WHITE),
        round_button("Notifications Button", top_right(156, 18, 60, 60), "IconBell",
                     extra=[component("HUDNotificationButton", newDot="New Dot")], children=[
            Node("New Dot", top_right(-2, -2, 20, 20), [image(DANGER, "Dot")], active=False),
        ]),
        round_button("Settings Button", top_right(88, 18, 60, 60), "IconSettings",
                     extra=[component("OpenPopupButton", popup="Setting")]),
        round_button("Profile Button", top_right(16, 18, 60, 60), "IconProfile",
                     extra=[component("OpenPopupButton", popup="Profile")]),
    ])


TABS = [("Shop Tab", "ZarvoShop", "IconShop", "SHOP"), ("Prizes Tab", "ZarvoPrizes", "IconPrizes", "PRIZES"),
        ("Play Tab", "ZarvoPlay", "IconPlay", "PLAY"), ("Compete Tab", "ZarvoCompete", "IconCompete", "COMPETE")]


def tab(index, name, state, sprite, caption):
    """A quarter of the bar's width, however wide the screen."""
    share = 1 / len(TABS)
    return button(name, Rect((index * share, 0), ((index + 1) * share, 0), (0.5, 0), (-12, TAB_BAR_HEIGHT - 20), (0, 10)),
                  None, CLEAR, sprite="Pill",
                  extra=[component("TabBarButton", state=state, onActiveColor=PRIMARY, onInactiveColor=CLEAR)],
                  children=[
                      icon("Icon", top(6, 44, 44), sprite),
                      label("Label", bottom_band(4, 24), caption, 18, WHITE, bold=True),
                  ])


def tab_bar():
    bar = Node("Bar", bottom_band(0, TAB_BAR_HEIGHT), [shape("Panel", "#18224AFF")])
    guard = component("TabBarZarvoAuthGuard", shopButton="Shop Tab", prizesButton="Prizes Tab", playButton="Play Tab",
                      competeButton="Compete Tab")
    return panel("Tab Bar", TAB_STATES, [bar] + [tab(i, *entry) for i, entry in enumerate(TABS)], fade=False,
                 extra=[guard])


def tab_screen(name, state, caption, content, extra=()):
    """A tab of the home screen: its title under the HUD, its content above the tab bar."""
    return panel(name, [state], children=[backdrop(), title("Title", top(HUD_HEIGHT + 12, 460, 64), caption)] + content,
                 extra=extra)


def compete():
    arrows = Node("Rarity Arrows", top(HUD_HEIGHT + 92, CONTENT_WIDTH, 72), [], [
        round_button("Left Arrow", left(0, 72, 72), "IconArrowLeft", PRIMARY,
                     extra=[component("ButtonModeChange", isLeft=True)]),
        round_button("Right Arrow", right(0, 72, 72), "IconArrowRight", PRIMARY,
                     extra=[component("ButtonModeChange", isLeft=False)]),
    ])
    return tab_screen("Compete", "ZarvoCompete", "COMPETE", [
        arrows,
        label("Mode Label", top(HUD_HEIGHT + 92, 300, 72), "", 40, WHITE, bold=True, shadow=True,
              extra=[component("TextRarityListener", **RARITY_WORDS)]),
        world_cup_card(top(HUD_HEIGHT + 184, CONTENT_WIDTH, 280)),
        brawl_card(),
    ], extra=[component("RarityArrowsAuthGuard", arrowsHolder="Rarity Arrows")])


def gameplay_hud():
    # Also over the countdown: the level and mode about to be played.
    return panel("Gameplay HUD", ["Pregame", "Gameplay"], fade=False, children=[
        label("Level Text", top(16, 240, 44), "Level 1", 32, WHITE, bold=True, shadow=True,
              extra=[component("SoloLevelTextController")]),
        Node("Mode Badge", top(60, 300, 44), [text("", 28, display=True), outline(),
                                              component("TextRarityListener", **RARITY_WORDS)]),
        # Across from the zip counter, for a finger or a mouse; Escape pauses as well.
        round_button("Pause Button", top_left(16, 18, 60, 60), "IconPause", extra=[component("PauseButton")]),
    ])


def countdown():
    return panel("Countdown", ["Pregame"], fade=False, children=[
        label("Get Ready", center(480, 60, 0, 280), "GET READY", 44, GOLD, bold=True, shadow=True),
        # No outline: the countdown fades its label's colour, which an outline would not follow.
        Node("Countdown Text", center(600, 300, 0, -190), [text("", 220, "#FF9F1CFF", display=True)]),
    ], extra=[component("PregameCountdown", countdownText="Countdown Text", speed=2)])


def fps_panel():
    """The frame rates, shown once the hidden activator in the settings turns the panel on."""
    names = ["Highest", "Average", "Lowest"]
    coloring = [{"color": "#4CD964FF", "minimumFPS": 50}, {"color": "#FFCC00FF", "minimumFPS": 30},
                {"color": "#FF3B30FF", "minimumFPS": 0}]
    display = component("FPSDisplay", isFPSPanelActive="IsFPSPanelActive", averageFPS="AverageFPS", highFPS="HighFPS",
                        lowFPS="LowFPS", highestFPSLabel="Highest", averageFPSLabel="Average", lowestFPSLabel="Lowest",
                        coloring=coloring)
    return Node("FPS Panel", top_left(12, HUD_HEIGHT + 8, 90, 96), [display], [
        label(name, top_left(0, row * 30, 90, 30), "", 24, WHITE, "MiddleLeft", bold=True, shadow=True)
        for row, name in enumerate(names)
    ])


PANELS = {
    "home": home,
    "shop": shop,
    "prizes": prizes,
    "compete": compete,
    "rank": rank,
    "brawl_results": brawl_results,
    "countdown": countdown,
    "gameplay_hud": gameplay_hud,
    "end_game": end_game,
    "hud": hud,
    "tab_bar": tab_bar,
    "fps_panel": fps_panel,
}
