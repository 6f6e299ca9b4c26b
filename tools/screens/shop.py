"""The shop and prizes tabs: every item of the order catalogue as a tile with its picture, title and price, the
blocker over the list while an order is on its way, and the popups that tell how an order went."""

from layout import HUD_HEIGHT, TAB_BAR_HEIGHT, CONTENT_WIDTH, Node, bottom, center, component, fill, top, top_left
from widgets import (CARD_LINE, GO, GOLD, INK, MUTED, NIGHT_CARD, SHADE, WHITE, button, card, icon, image, label,
                     loader, popup, shape, text)

LIST_WIDTH = CONTENT_WIDTH - 16
TILE_WIDTH = 140
TILE_HEIGHT = 200
TILE_GAP = 12
ROW_WIDTH = 3 * TILE_WIDTH + 2 * TILE_GAP

# Inline icons of the label font: <sprite=0> is a zip, <sprite=1> a gem.
PRICE_SPRITE = {"Hard": "<sprite=1>", "Soft": "<sprite=0>"}

# (order, picture, title, price, currency), as the catalogue sells them.
GEM_PACKS = [("GemsPackOne", "Gem", "Gems x100", 1), ("GemsPackTwo", "Gem", "Gems x200", 2),
             ("GemsPackThree", "Gem", "Gems x300", 3), ("GemsPackFour", "Gem", "Gems x600", 6),
             ("GemsPackFive", "Gem", "Mega Pack: Gems x1000", 10)]
# The store's product of each gem pack (platform/sdk/store_products.hpp).
STORE_PRODUCTS = {"GemsPackOne": "gems_pack_one", "GemsPackTwo": "gems_pack_two", "GemsPackThree": "gems_pack_three",
                  "GemsPackFour": "gems_pack_four", "GemsPackFive": "gems_pack_five"}
ZIP_PACKS = [("ZipsPackOne", "Zip", "Zips x15k", 100), ("ZipsPackTwo", "Zip", "Zips x35k", 200),
             ("ZipsPackThree", "Zip", "Zips x60k", 300), ("ZipsPackFour", "Zip", "Zips x130k", 600),
             ("ZipsPackFive", "Zip", "Mega Pack: Zips x250k", 1000)]
LIVES = [("LifeLimited", "LimitedLife", "One Limited Life", 15000), ("LifeEpic", "EpicLife", "One Epic Life", 30000)]
PRIZES = [("DiscordNitro", "IconDiscord", "Discord Nitro: 1 month", 300),
          ("AmazonGiftCard35", "IconPrizes", "$35 Amazon Gift Card", 3500),
          ("AmazonGiftCard85", "IconPrizes", "$85 Amazon Gift Card", 8500)]
ETH = [("Eth50", "IconTrophy", "ETH $50", 5000), ("Eth100", "IconTrophy", "ETH $100", 10000)]
SKINS = [("SkinLimited", "AvatarLimited", "Limited Exclusive Skin", 50, "Limited"),
         ("SkinEpic", "AvatarEpic", "Epic Exclusive Skin", 100, "Epic")]

CONFIRMATION = "/Prizes/Order Confirmation"


def price_text(price, currency):
    if currency == "Real":
        return f"${price}"
    return f"{PRICE_SPRITE[currency]} {price:,}"


def tile(index, order, picture, title, price, currency, prize=False, extra=(), children=()):
    """One item: the whole tile is the order button, with the store's purchase button for money."""
    if currency == "Real":
        extra = [component("ZarvoIAPButton", buttonType="Purchase", productId=STORE_PRODUCTS[order])] + list(extra)
    x = index * (TILE_WIDTH + TILE_GAP)
    order_button = component("ZarvoOrderButton", zarvoOrder=order, showFeedbackPopupOnSuccess=not prize,
                             showConfirmationPopup=prize, **({"orderConfirmationPopup": CONFIRMATION} if prize else {}))
    setter = component("ShopItemSetter", image="Image", title="Title", price="Price/Value", imageSprite=picture,
                       titleText=title, priceValue=price_text(price, currency))
    return button(order, top_left(x, 0, TILE_WIDTH, TILE_HEIGHT), None, WHITE, sprite="Panel",
                  extra=[order_button, setter] + list(extra), children=[
                      icon("Image", top(12, 72, 72), picture),
                      label("Title", top(88, TILE_WIDTH - 12, 58), title, 18, INK, bold=True),
                      Node("Price", bottom(12, TILE_WIDTH - 24, 40), [shape("Pill", GO)], [
                          label("Value", fill(left=8, right=8), price_text(price, currency), 21, WHITE, bold=True),
                      ]),
                  ] + list(children))


def rows(name, tiles):
    """Tiles three to a row."""
    return [Node(f"{name} Row {start // 3 + 1}", top(0, ROW_WIDTH, TILE_HEIGHT), [], tiles[start:start + 3])
            for start in range(0, len(tiles), 3)]


def section(caption, tiles):
    heading = label(caption.title() + " Heading", top(0, ROW_WIDTH, 40), caption, 26, GOLD, "MiddleLeft", bold=True)
    return [heading] + rows(caption.title(), tiles)


def item_list(sections):
    """The scrolling list over which the blocker lies while an order is on its way."""
    height = 960 - HUD_HEIGHT - 92 - TAB_BAR_HEIGHT - 16
    content = Node("Content", top(0, LIST_WIDTH, 120), [
        component("VerticalLayoutGroup", padding={"top": 16, "bottom": 16}, spacing=14, childAlignment="UpperCenter",
                  childForceExpandWidth=False, childForceExpandHeight=False, fitHeightToChildren=True),
    ], [entry for part in sections for entry in part])
    scroll = Node("List", fill(8, 8, 8, 8), [image("#FFFFFF00", raycast=True),
                                            component("ScrollRect", content="Content", horizontal=False),
                                            component("ScrollRectToTop", onEnable=True)], [content])
    return card("Card", top(HUD_HEIGHT + 92, CONTENT_WIDTH, height), color=NIGHT_CARD,
                extra=[component("CanvasGroup"), component("OrderInteractionBlocker", loader="Loader")],
                children=[scroll, loader(fill(), "#141C3CB3", "Panel")])


def shop():
    from panels import tab_screen
    tiles = lambda items, currency: [tile(i % 3, *item, currency) for i, item in enumerate(items)]  # noqa: E731
    return tab_screen("Shop", "ZarvoShop", "SHOP", [item_list([
        section("GEM PACKS", tiles(GEM_PACKS, "Real")),
        section("ZIP PACKS", tiles(ZIP_PACKS, "Hard")),
        section("LIVES", tiles(LIVES, "Soft")),
    ])])


def skin_tile(index, order, picture, title, price, rarity):
    lock = Node("Locked", fill(), [shape("Panel", "#0A1030B3")], [icon("Lock", center(64, 64, 0, 20), "IconLock")])
    return tile(index, order, picture, title, price, "Hard", prize=True,
                extra=[component("SkinButtonController", disabledImage="Locked", rarity=rarity)], children=[lock])


def order_confirmation():
    """Over the prizes: the thank-you for the prize just bought."""
    body = card("Popup", center(420, 300), children=[
        label("Text", top(40, 360, 150), "", 30, INK, bold=True),
        button("Close Button", bottom(32, 220, 76), "OK", GO),
    ], extra=[component("RectTransformMinMaxScaler")])
    return Node("Order Confirmation", fill(), [
        component("OrderConfirmationPopup", popup="Popup", bg="Background", text="Popup/Text",
                  closeButton="Popup/Close Button"),
    ], [Node("Background", fill(), [image(SHADE, raycast=True)]), body])


def prizes():
    from panels import tab_screen
    prize_tiles = lambda items: [tile(i % 3, *item, "Hard", prize=True) for i, item in enumerate(items)]  # noqa: E731
    return tab_screen("Prizes", "ZarvoPrizes", "PRIZES", [item_list([
        section("GIFT CARDS", prize_tiles(PRIZES)),
        section("ETHEREUM", prize_tiles(ETH)),
        section("EXCLUSIVE SKINS", [skin_tile(i, *skin) for i, skin in enumerate(SKINS)]),
    ]), order_confirmation()])


def order_feedback():
    """The note that pops in under the HUD after an order; it lets touches through."""
    note = Node("Popup", top(HUD_HEIGHT + 24, 440, 96), [shape("Pill", GO)], [
        Node("Text", fill(left=24, right=24), [text("", 26, WHITE, display=True)]),
    ])
    return Node("Order Feedback", fill(), [
        component("OrderFeedbackPopup", popup="Popup", popupBackground="Popup", text="Popup/Text",
                  colorSuccess="#2FCB6AFF", colorFailure="#FF5468FF"),
    ], [note])


SHEET_WIDTH = 500


def store_sheet():
    """The app store's sheet rising over the game in a window: what the store charges for, and the player's Buy
    or Cancel."""
    sheet = popup("Store Sheet", bottom(24, SHEET_WIDTH, 400), [
        label("Store", top(20, SHEET_WIDTH - 48, 32), "STORE", 22, MUTED, "MiddleLeft", bold=True),
        Node("Rule", top(60, SHEET_WIDTH - 48, 2), [image(CARD_LINE)]),
        icon("Picture", top_left(24, 84, 88, 88), "Gem"),
        label("Title", top_left(128, 84, SHEET_WIDTH - 152, 48), "", 30, INK, "MiddleLeft", bold=True),
        label("Price", top_left(128, 134, SHEET_WIDTH - 152, 40), "", 28, MUTED, "MiddleLeft", bold=True),
        button("Buy Button", bottom(108, SHEET_WIDTH - 48, 80), "BUY", GO, size=34),
        button("Cancel Button", bottom(20, SHEET_WIDTH - 48, 72), "CANCEL", CARD_LINE, INK, size=28),
    ])
    sheet.components.append(component("StoreSheet", title="Body/Title", price="Body/Price",
                                      buyButton="Body/Buy Button", cancelButton="Body/Cancel Button"))
    return sheet
