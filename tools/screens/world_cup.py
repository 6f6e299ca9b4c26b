"""The compete tab's World Cup card: the week's picture in the current mode, its countdown, whether it runs,
its prize pool, the button that enters it and, while none runs, a solo level instead."""

from layout import Node, component, fill, left, top_left, top_right
from widgets import GO, INK, SOFT_TEXT, WHITE, button, image, label, outline, shape, text

ONLINE = "#5CF08AFF"
OFFLINE = "#C9CFDCFF"
# A closed button keeps its grey face opaque.
PLAY_TINTS = {"normalColor": WHITE, "pressedColor": "#D8D8D8FF", "disabledColor": WHITE}


def status():
    label_of_state = component("WorldCupStatusLabel", statusDotImage="Dot", statusText="Text", onColor=ONLINE,
                               offColor=OFFLINE)
    return Node("Status", top_right(16, 16, 148, 40), [shape("Pill", "#0A1030A6"), label_of_state], [
        Node("Dot", left(16, 16, 16), [image(ONLINE, "Dot")]),
        label("Text", fill(left=40, right=12), "ONLINE", 22, ONLINE, "MiddleLeft", bold=True),
    ])


def timer():
    return Node("Timer", top_left(22, 68, 250, 76), [component("WorldCupTimer", waitTitle="Title", waitText="Time")], [
        label("Title", top_left(0, 0, 250, 28), "Time Left", 22, SOFT_TEXT, "MiddleLeft", shadow=True),
        label("Time", top_left(0, 28, 250, 48), "", 36, WHITE, "MiddleLeft", bold=True, shadow=True),
    ])


def world_cup_card(rect):
    background = component("UIWorldCupBackgroundImage", commonSprite="WorldCupCommon",
                           limitedSprite="WorldCupLimited", epicSprite="WorldCupEpic")
    main = component("UIWorldCupMainButton", buttonText="Label", yellowSprite="ButtonYellow",
                     lightGraySprite="ButtonLightGray")
    play = button("Play Button", top_right(20, 84, 184, 96), "PLAY!", WHITE, INK, size=28, sprite="ButtonYellow",
                  tints=PLAY_TINTS, extra=[main])
    solo = button("Play Solo Button", top_right(20, 192, 184, 64), "PLAY SOLO", GO, size=26,
                  extra=[component("PlayButtonController")])
    solo.active = False
    return Node("World Cup", rect, [component("CompetePlaySoloButtonEnabler", playSoloButton="Play Solo Button")], [
        Node("Background", fill(), [image(WHITE, "WorldCupCommon"), background]),
        label("Caption", top_left(22, 14, 250, 48), "WORLD CUP", 36, WHITE, "MiddleLeft", bold=True, shadow=True),
        status(),
        timer(),
        Node("Rewards", top_left(22, 158, 250, 100), [text("", 28, WHITE, "MiddleLeft", display=True), outline(),
                                                      component("WorldCupRewardText")]),
        play,
        solo,
    ])
