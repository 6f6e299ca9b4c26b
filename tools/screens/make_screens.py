#!/usr/bin/env python3
"""Writes the screen map: a template per panel and popup under assets/ui/screens/, and the root canvas "UI" of
assets/scenes/game.json that places them.

Run from anywhere: python3 tools/screens/make_screens.py
"""
import json
import pathlib

from brawls import BRAWL_DETAILS_CONTROLLER
from layout import DESIGN, Node, component, fill
from panels import PANELS
from popups import POPUPS

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
SCREENS = "ui/screens"
SCENE = ASSETS / "scenes" / "game.json"

# Drawn above the game's own canvas (the run's zip counter), below nothing.
UI_SORTING_ORDER = 10

PANEL_ORDER = ["home", "shop", "prizes", "compete", "rank", "brawl_results", "countdown", "gameplay_hud",
               "end_game", "hud", "tab_bar", "fps_panel"]
# The popups opened by name, by their setting in the popup singleton.
POPUP_SETTINGS = {"setting": "Settings", "signIn": "Sign In", "register": "Register", "profile": "Profile",
                  "deleteAccount": "Delete Account", "notifications": "Notifications",
                  "lostConnection": "Lost Connection"}
WELCOME_SLIDES = ["WelcomeSlide1", "WelcomeSlide2", "WelcomeSlide3"]
POPUP_ORDER = ["settings", "sign_in", "register", "profile", "delete_account", "notifications",
               "lost_connection", "welcome", "pause", "brawl_details", "order_feedback", "store_sheet"]


# Data assets only the screens use.
UI_ASSETS = [
    {"type": "BoolVar", "name": "IsFPSPanelActive", "settings": {"initialValue": False}},
    {"type": "VersionData", "name": "Build Version", "settings": {"buildVersion": "local"}},
    # The maker's pages are not known yet; a button of an unset page says so in the log.
    {"type": "SocialsManagerSO", "name": "Socials"},
]


def write_json(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, indent=1, ensure_ascii=False) + "\n")


# Components of a template's copy that name objects outside it.
PLACED_COMPONENTS = {"welcome": [component("SignupWallSlidesSwipe", controller="..")]}


def write_template(key, node):
    write_json(ASSETS / SCREENS / f"{key}.json", {"object": node.to_json()})
    entry = {"name": node.name, "template": f"{SCREENS}/{key}.json"}
    if key in PLACED_COMPONENTS:
        entry["components"] = PLACED_COMPONENTS[key]
    return entry


def popup_root():
    singleton = {f"{setting}Popup": name for setting, name in POPUP_SETTINGS.items()}
    # The modals follow the account's events; the wallet's transport notifications are logged here.
    return Node("Popups", fill(), [component("PopupSingleton", **singleton),
                                   component("ZarvoAuthModalsController", registerForm="Register/Body"),
                                   component("SignupWallController", slide="Welcome", slides=WELCOME_SLIDES,
                                             left="Welcome/Left", right="Welcome/Right"),
                                   component("WalletTransportListener"), BRAWL_DETAILS_CONTROLLER])


def ui_root():
    panels = [write_template(key, PANELS[key]()) for key in PANEL_ORDER]
    popups = [write_template(key, POPUPS[key]()) for key in POPUP_ORDER]
    return {
        "name": "UI",
        "components": [
            {"type": "RectTransform", "settings": {"sizeDelta": list(DESIGN)}},
            component("Canvas", sortingOrder=UI_SORTING_ORDER, referenceResolution=list(DESIGN),
                      matchWidthOrHeight=1),
            component("CanvasAnimatorInitializer"),
        ],
        "children": panels + [{**popup_root().to_json(), "children": popups}],
    }


def main():
    scene = json.loads(SCENE.read_text())
    # The screens' assets replace their earlier versions where those are, and are added at the end otherwise.
    ours = {asset["name"]: asset for asset in UI_ASSETS}
    kept = [ours.pop(asset["name"], asset) for asset in scene["assets"]]
    scene["assets"] = kept + list(ours.values())
    objects = [entry for entry in scene["objects"] if entry["name"] != "UI"]
    objects.append(ui_root())
    scene["objects"] = objects
    write_json(SCENE, scene)


if __name__ == "__main__":
    main()
