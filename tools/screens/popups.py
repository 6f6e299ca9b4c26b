"""The popups, the welcome slides and the pause overlay."""

from brawls import brawl_details_popup
from shop import order_feedback, store_sheet
from layout import Node, Rect, bottom, bottom_band, center, component, fill, left, right, top, top_band, top_left, top_right
from widgets import (CARD_LINE, DANGER, GO, INK, MUTED, PRIMARY, SHADE, WHITE, button, card, icon, image, label, loader,
                     popup, round_button, scroll_list, text)

BODY_WIDTH = 460
ADDRESS = "Wallet Panel/Address Box/Address Text"
# The tab shown is the one that cannot be pressed: it stands out, the other one is faded.
TAB_TINTS = {"normalColor": "#FFFFFF66", "pressedColor": "#FFFFFFAA", "disabledColor": "#FFFFFFFF"}
ROW = 76


def heading(value):
    return label("Title", top(28, BODY_WIDTH - 128, 56), value, 32, INK, bold=True)


def close_button(popup_name):
    return round_button("Close Button", top_right(12, 12, 48, 48), "IconClose", "#E9EEF9FF",
                        extra=[component("ClosePopupButton", popup=popup_name)])


TOGGLE_SIDE = 104


def toggle(name, sprite, caption, variable, column, row):
    """A setting switched by tapping its icon: lit while on, grey while off. Its caption hangs below it."""
    x = (column - 0.5) * 200
    y = 104 + row * 150
    caption_rect = Rect((0.5, 0), (0.5, 0), (0.5, 1), (180, 34), (0, -6))
    return round_button(name, top(y, TOGGLE_SIDE, TOGGLE_SIDE, x), sprite, PRIMARY, extra=[
        component("ToggleButton", value=variable, changingType="Color", changingColorImage=".", onColor=PRIMARY,
                  offColor="#C5CCDDFF"),
    ], children=[label("Label", caption_rect, caption, 24, INK, bold=True)])


def settings():
    toggles = [("Music Toggle", "IconMusic", "Music", "IsMusic"), ("Sound Toggle", "IconSound", "Sound", "IsAudio"),
               ("Haptics Toggle", "IconHaptic", "Haptics", "IsHaptic"),
               ("Low Quality Toggle", "IconQuality", "Low Quality", "IsForcedLowQuality")]
    socials = [("Twitter Button", "IconTwitter", "Twitter", -100), ("Discord Button", "IconDiscord", "Discord", 0),
               ("Guide Button", "IconGuide", "Zarvo", 100)]
    return popup("Settings", center(BODY_WIDTH, 680), [
        heading("SETTINGS"),
        close_button("Setting"),
        *[toggle(*entry, i % 2, i // 2) for i, entry in enumerate(toggles)],
        label("Follow", top(420, 300, 36), "FOLLOW US", 24, MUTED, bold=True),
        *[round_button(name, top(462, 80, 80, x), sprite, PRIMARY,
                       extra=[component("SocialLinkButton", socials="Socials", link=link)])
          for name, sprite, link, x in socials],
        label("Version Text", bottom(24, 300, 30), "", 20, MUTED,
              extra=[component("AppVersionTextSetter", versionData="Build Version")]),
        # Six quick taps here show the frame-rate panel.
        Node("FPS Activator", bottom(16, 120, 48), [image("#FFFFFF00", raycast=True), component("Button"),
                                                    component("UIFPSPanelActivator", isFPSPanelActive="IsFPSPanelActive")]),
    ])


PROVIDERS = [("Google Button", "GOOGLE", "IconGoogle", "Continue with Google", "#EEF2FAFF", INK),
             ("Apple Button", "APPLE", "IconApple", "Continue with Apple", "#111318FF", WHITE),
             ("Twitter Button", "TWITTER", "IconTwitterBird", "Continue with Twitter", "#1DA1F2FF", WHITE),
             ("Facebook Button", "FACEBOOK", "IconFacebook", "Continue with Facebook", "#1877F2FF", WHITE)]


def sign_in():
    providers = [
        button(name, top_band(170 + i * 84, 68, 32), caption, color, text_color, size=23, icon_sprite=sprite,
               icon_size=40, extra=[component("ZarvoSignInButton", signInProvider=provider)])
        for i, (name, provider, sprite, caption, color, text_color) in enumerate(PROVIDERS)
    ]
    return popup("Sign In", center(BODY_WIDTH, 660), [
        heading("SIGN IN"),
        close_button("SignIn"),
        label("Subtitle", top(92, BODY_WIDTH - 64, 60), "Save your progress and play for prizes", 24, MUTED),
        *providers,
        label("Or", top(170 + 4 * 84 + 2, 120, 36), "or", 24, MUTED),
        button("Wallet Button", top_band(170 + 4 * 84 + 44, 72, 32), "Connect a wallet", "#F6851BFF", size=26,
               icon_sprite="IconWallet", icon_size=44, extra=[component("ZarvoSignInButton", useWeb3Auth=False)]),
    ])


def input_field(name, y, hint):
    """A text box: what is typed shows in its Text, the grey hint while it is empty and not edited."""
    field = component("InputField", characterLimit=32, textComponent="Text", placeholder="Placeholder")
    return Node(name, top_band(y, 64, 32), [image("#F2F5FCFF", "Panel", raycast=True, sliced=True), field], [
        Node("Frame", fill(), [image(CARD_LINE, "Outline", sliced=True)]),
        label("Placeholder", fill(left=18, right=18), hint, 26, "#9AA5C2FF", "MiddleLeft"),
        label("Text", fill(left=18, right=18), "", 26, INK, "MiddleLeft"),
    ])


def field_caption(name, y, value):
    return label(name, top_band(y, 30, 36), value, 22, MUTED, "MiddleLeft", bold=True)


def register():
    form = component("ZarvoRegisterForm", registerButton="Register Button", usernameInputField="Username Field",
                     emailInputField="Email Field", emailError="Email Error", loader="Loader")
    return popup("Register", center(BODY_WIDTH, 600), [
        heading("CREATE ACCOUNT"),
        close_button("Register"),
        field_caption("Username Caption", 104, "USERNAME"),
        input_field("Username Field", 138, "3 to 15 letters, digits, _ or -"),
        field_caption("Email Caption", 222, "EMAIL"),
        input_field("Email Field", 256, "you@example.com"),
        Node("Email Error", top_band(324, 30, 36), [text("Please enter a valid email address", 20, DANGER, "MiddleLeft")],
             active=False),
        label("Error Text", top_band(360, 56, 32), "", 22, DANGER, extra=[component("ZarvoAuthErrorTextListener")]),
        button("Register Button", bottom_band(36, 84, 60), "REGISTER", GO, size=36),
        loader(fill()),
    ], body_extra=[form])


def profile():
    general = Node("General Panel", top_band(184, 190, 32), [], [
        card("Picture Frame", left(0, 120, 120), color="#E9EEF9FF", sprite="Circle", children=[
            Node("Profile Picture", fill(8, 8, 8, 8), [image(WHITE, "IconProfile", preserve=True),
                                                        component("ProfilePictureImageSetter")]),
        ]),
        label("Username Text", top_left(140, 20, 256, 44), "Player", 32, INK, "MiddleLeft", bold=True),
        label("Signed In Text", top_left(140, 70, 256, 60), "", 22, MUTED, "UpperLeft"),
    ])
    wallet = Node("Wallet Panel", top_band(184, 190, 32), [], [
        icon("Icon", top_left(0, 10, 56, 56), "IconWallet"),
        label("Caption", top_left(70, 10, 300, 56), "WALLET ADDRESS", 24, MUTED, "MiddleLeft", bold=True),
        card("Address Box", top_band(84, 80), color="#F2F5FCFF", children=[
            label("Address Text", fill(left=16, right=16), "", 22, INK),
        ]),
    ], active=False)
    info = component("ZarvoProfileInfoController", usernameTitleText="Title",
                     usernameInputText="General Panel/Username Text", signedInText="General Panel/Signed In Text",
                     ethText=ADDRESS)
    tabs = component("ZarvoPlayerInfoTabController", generalTabButton="General Tab", walletTabButton="Wallet Tab",
                     generalTabPanel="General Panel", walletTabPanel="Wallet Panel")
    return popup("Profile", center(BODY_WIDTH, 680), [
        label("Title", top(28, BODY_WIDTH - 120, 56), "Player", 40, INK, bold=True),
        close_button("Profile"),
        button("General Tab", top_left(32, 104, 190, 56), "GENERAL", PRIMARY, size=24, sprite="Pill", tints=TAB_TINTS),
        button("Wallet Tab", top_right(32, 104, 190, 56), "WALLET", PRIMARY, size=24, sprite="Pill", tints=TAB_TINTS),
        general,
        wallet,
        button("Copy Address Button", top_band(392, 64, 32), "Copy wallet address", PRIMARY, size=24,
               icon_sprite="IconCopy", icon_size=36, extra=[component("CopyAddressToClipboard", text="../" + ADDRESS)]),
        button("Log Out Button", top_band(472, 72, 32), "LOG OUT", "#5B6A92FF", size=30,
               extra=[component("ZarvoLogOutButton")]),
        button("Delete Button", bottom_band(28, 56, 90), "Delete my account", "#FFFFFF00", DANGER, size=22,
               extra=[component("ZarvoDeleteRequestButton")]),
    ], body_extra=[info, tabs])


def delete_account():
    return popup("Delete Account", center(BODY_WIDTH, 440), [
        heading("DELETE ACCOUNT"),
        close_button("DeleteAccount"),
        icon("Icon", top(100, 72, 72), "IconLock"),
        label("Warning", top_band(184, 100, 36), "Your account, zips and progress are removed for good.", 24, INK),
        button("Delete Button", bottom_band(36, 80, 60), "DELETE FOREVER", DANGER, size=30,
               extra=[component("ZarvoDeleteAccountButton")]),
    ])


def notification_entry():
    entry = component("NotificationEntry", newDot="New Dot", body="Body Text", date="Date Text", icon="Icon", button=".")
    return Node("Entry Template", top(0, 420, 96), [image("#F2F5FCFF", "Panel", raycast=True, sliced=True),
                                                    component("Button"), entry], [
        icon("Icon", left(12, 64, 64), "IconBell"),
        label("Body Text", fill(left=88, top=8, right=36, bottom=36), "", 22, INK, "MiddleLeft"),
        label("Date Text", bottom_band(8, 26, 88, 16), "", 18, MUTED, "MiddleLeft"),
        Node("New Dot", top_right(8, 8, 16, 16), [image(DANGER, "Dot")]),
    ], active=False)


def notifications():
    entries = scroll_list("List", fill(12, 100, 12, 20), "", BODY_WIDTH - 24)
    entries.children[0].children = []
    modal = component("NotificationModalController", content="List/Content", entryTemplate="Entry Template",
                      emptyText="Empty Text",
                      brawlResultsAreOutSprite="IconBrawlResults", dailyZipsAreLiveSprite="IconDailyZips",
                      worldCupStartsSprite="IconWorldCupStarts", worldCupIsAboutToFinishSprite="IconWorldCupEnds")
    return popup("Notifications", center(BODY_WIDTH + 16, 700), [
        heading("NOTIFICATIONS"),
        close_button("Notifications"),
        # Shown by the list while it has no entry.
        label("Empty Text", top_band(116, 96, 28), "Nothing new for now", 24, MUTED),
        entries,
        notification_entry(),
    ], body_extra=[modal])


def lost_connection():
    return popup("Lost Connection", center(BODY_WIDTH, 460), [
        icon("Icon", top(36, 96, 96), "IconNoConnection"),
        label("Title", top(142, BODY_WIDTH - 60, 56), "NO CONNECTION", 40, INK, bold=True),
        label("Message", top_band(204, 80, 36), "Check your internet connection and try again.", 24, MUTED),
        button("Retry Button", bottom_band(36, 84, 80), "RETRY", PRIMARY, size=36,
               extra=[component("CheckInternetButton", loader="../Loader")]),
        loader(fill()),
    ])


def welcome():
    """The slides a signed-out player sees over the sign-in popup. The picture is Welcome's own, so that hiding it
    past the last slide hides its arrows too."""
    return Node("Welcome", fill(), [image(WHITE, "WelcomeSlide1", raycast=True, preserve=True),
                                    component("PopupController", body=".")], [
        Node("Slide", center(540, 675), [image("#FFFFFF40", "Outline", sliced=True)]),
        label("Title", top(160, 480, 72), "WELCOME!", 52, WHITE, bold=True, shadow=True),
        label("Hint", bottom(64, 200, 40), "Swipe", 26, WHITE, bold=True, shadow=True),
        round_button("Left", bottom(40, 88, 88, -180), "IconArrowLeft", PRIMARY),
        round_button("Right", bottom(40, 88, 88, 180), "IconArrowRight", PRIMARY),
    ])


def pause():
    menu = component("PauseMenu", resumeButton="Body/Resume Button", homeButton="Body/Home Button")
    return Node("Pause", fill(), [component("PopupController", background="Background", body="Body"), menu], [
        Node("Background", fill(), [image(SHADE, raycast=True)]),
        card("Body", center(400, 400), children=[
            label("Title", top(32, 320, 64), "PAUSED", 48, INK, bold=True),
            button("Resume Button", top_band(128, 96, 40), "RESUME", GO, size=38),
            button("Home Button", top_band(248, 96, 40), "HOME", PRIMARY, size=38),
        ]),
    ])


POPUPS = {
    "settings": settings,
    "sign_in": sign_in,
    "register": register,
    "profile": profile,
    "delete_account": delete_account,
    "notifications": notifications,
    "lost_connection": lost_connection,
    "welcome": welcome,
    "pause": pause,
    "brawl_details": brawl_details_popup,
    "order_feedback": order_feedback,
    "store_sheet": store_sheet,
}
