#ifdef BW_HAVE_DESKTOP

#include "app/breezeway/screen_opener.hpp"
#include "flow/game_state.hpp"
#include "platform/desktop/desktop_backend.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/scroll_rect.hpp"
#include "platform/engine/ui/text.hpp"
#include "sdk/competition/zarvo_rarity.hpp"
#include "tests/app/game_screens_fixture.hpp"
#include "tests/app/program_run.hpp"
#include "tests/platform/desktop/picture_regions.hpp"
#include "ui/shop/store_sheet.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace bw::test {
namespace {

using engine::UiDriver;

constexpr const char* IN_WINDOW = "BW_SCREENS_IN_WINDOW";
// Long enough for the animations in and out of panels and popups (a quarter of a second each).
constexpr int SETTLE_FRAMES = 24;
// Fewer glyph pixels than this is no label a reader sees.
constexpr int MIN_GLYPH_PIXELS = 12;
// A pixel whose channels moved by more than this in all is one a screen drew over.
constexpr int CHANGED_PIXEL = 60;

struct ScreenRoot {
    const char* screen; // the name ScreenOpener takes
    const char* root;   // the object it shows
};

// Each screen with the object it shows; the level's screens last, as the level plays on.
const ScreenRoot SCREENS[] = {
    {"ZarvoPlay", "UI/Home"},
    {"ZarvoShop", "UI/Shop"},
    {"ZarvoPrizes", "UI/Prizes"},
    {"ZarvoCompete", "UI/Compete"},
    {"ZarvoRank", "UI/Rank"},
    {"ZarvoBrawlResults", "UI/Brawl Results"},
    {"ZarvoEndGame", "UI/End Game"},
    {"SignIn", "UI/Popups/Sign In/Body"},
    {"Profile", "UI/Popups/Profile/Body"},
    {"Setting", "UI/Popups/Settings/Body"},
    {"Register", "UI/Popups/Register/Body"},
    {"DeleteAccount", "UI/Popups/Delete Account/Body"},
    {"Notifications", "UI/Popups/Notifications/Body"},
    {"LostConnection", "UI/Popups/Lost Connection/Body"},
    {"Welcome", "UI/Popups/Welcome"},
    {"Pause", "UI/Popups/Pause/Body"},
    {"Pregame", "UI/Countdown"},
    {"Gameplay", "UI/Gameplay HUD"},
};

// Where pictures of the screens stay for a person to look at: "screens" in the folder the test runs in (the
// build's), so two builds tested at once keep theirs apart.
std::filesystem::path PictureFolder() {
    return std::filesystem::current_path() / "screens";
}

// The screens in the 540 x 960 window of the player's game under a virtual display.
class ScreensPictureTest : public GameScreensTest {
protected:
    void OnGameMade() override {
        desktop::BackendOptions options;
        options.window.width = WINDOW_WIDTH;
        options.window.height = WINDOW_HEIGHT;
        options.window.vsync = false;
        options.assetFolder = std::string(BW_SOURCE_DIR) + "/assets";
        options.playerInput = false; // the test's finger, not the window's mouse
        std::string error;
        _backend = desktop::DesktopBackend::Open(_app->world().world(), options, error);
        ASSERT_NE(_backend, nullptr) << error;
    }
    void OnGameStopping() override { _backend.reset(); }

    // The window's picture after `frames` more frames.
    engine::Texture2D Picture(int frames = SETTLE_FRAMES) {
        _app->world().Step(frames);
        engine::Texture2D picture;
        _backend->Present(&picture);
        return picture;
    }

    std::unique_ptr<desktop::DesktopBackend> _backend;
};

// Runs this test again under a virtual display tall enough for the window.
ProgramOutput RerunUnderDisplay() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    return RunProgram(
        {.args = {"/bin/sh", "-c", "exec xvfb-run -a -s '-screen 0 1280x1024x24' \"$@\"", "xvfb",
                  std::filesystem::read_symlink("/proc/self/exe").string(),
                  std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name()},
         .input = {},
         .folder = {},
         .environment = {{IN_WINDOW, "1"},
                         {"LIBGL_ALWAYS_SOFTWARE", "1"},
                         {"SDL_AUDIODRIVER", "dummy"},
                         // The software OpenGL driver keeps allocations past exit.
                         {"ASAN_OPTIONS", "detect_leaks=0"}}});
}

// The picture region of an element's rectangle.
desktop_test::Region RegionOf(const engine::RectTransform& rect) {
    const std::array<engine::Vector3, 4> corners = rect.GetWorldCorners();
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    return {corners[0].x / width, 1.0f - corners[2].y / height, corners[2].x / width,
            1.0f - corners[0].y / height};
}

// A label whose tags colour parts of it or put pictures in it has no one colour to look for.
bool HasOwnColours(const engine::Text& label) {
    return label.text.find("<color") != std::string::npos || label.text.find("<sprite") != std::string::npos;
}

bool OnScreen(const desktop_test::Region& region) {
    return region.left >= 0.0f && region.top >= 0.0f && region.right <= 1.0f && region.bottom <= 1.0f &&
           region.right > region.left && region.bottom > region.top;
}

// The renderer fades a scroll view's content out over this many units at the viewport's edges.
constexpr float SCROLL_EDGE_FADE_UNITS = 24.0f;

// Whether a scroll view the element lies in cuts it off or fades it: rows of a list beyond its viewport, or
// at its edge, are not for reading.
bool ClippedByScrollView(const engine::GameObject& element, const desktop_test::Region& region) {
    for (const engine::Transform* at = element.transform().parent(); at != nullptr; at = at->parent()) {
        const auto* scroll = at->gameObject().GetComponent<engine::ScrollRect>();
        const engine::RectTransform* viewport =
            scroll == nullptr || !scroll->isActiveAndEnabled()
                ? nullptr
                : (scroll->viewport ? scroll->viewport.get()
                                    : at->gameObject().GetComponent<engine::RectTransform>());
        if (viewport == nullptr) {
            continue;
        }
        const desktop_test::Region view = RegionOf(*viewport);
        const float fade = SCROLL_EDGE_FADE_UNITS * std::abs(viewport->transform().lossyScale().y) /
                           static_cast<float>(engine::Screen::height());
        if (region.left < view.left || region.top < view.top + fade || region.right > view.right ||
            region.bottom > view.bottom - fade) {
            return true;
        }
    }
    return false;
}

// The labels under `root` that a reader should see in the picture (shown, opaque, on the screen, of one
// colour), each checked for glyphs of its colour in its rectangle; what is wrong with them, and how many
// were checked.
std::vector<std::string> MissingLabels(const engine::Texture2D& picture, const engine::GameObject& root,
                                       int& checked) {
    std::vector<std::string> missing;
    checked = 0;
    for (const engine::Text* label : root.GetComponentsInChildren<engine::Text>()) {
        const engine::Color color = label->DrawnColor();
        const engine::RectTransform* rect = label->rectTransform();
        if (!label->isActiveAndEnabled() || label->PlainText().empty() || HasOwnColours(*label) ||
            color.a < 0.95f || rect == nullptr || !OnScreen(RegionOf(*rect)) ||
            ClippedByScrollView(label->gameObject(), RegionOf(*rect))) {
            continue;
        }
        ++checked;
        const desktop_test::Region region = RegionOf(*rect);
        const auto near = [&color](desktop_test::Rgb pixel) {
            return std::abs(pixel.r - color.r * 255.0f) < 40.0f &&
                   std::abs(pixel.g - color.g * 255.0f) < 40.0f &&
                   std::abs(pixel.b - color.b * 255.0f) < 40.0f;
        };
        const float share = desktop_test::ShareOf(picture, region, near);
        const float pixels = share * (region.right - region.left) * static_cast<float>(picture.width) *
                             (region.bottom - region.top) * static_cast<float>(picture.height);
        if (pixels < MIN_GLYPH_PIXELS || share > 0.9f) {
            missing.push_back("\"" + UiDriver::PathOf(label->gameObject()) + "\" (\"" + label->PlainText() +
                              "\"): " + std::to_string(static_cast<int>(pixels)) + " pixels of its colour");
        }
    }
    return missing;
}

// For a screen without labels, its largest image (a slide's picture): drawn over what was there in
// `before`, the picture of the frame before the screen opened. What is wrong with it; none for no image.
std::optional<std::string> UnchangedPicture(const engine::Texture2D& picture, const engine::Texture2D& before,
                                            const engine::GameObject& root) {
    const engine::Image* largest = nullptr;
    float largestArea = 0.0f;
    for (const engine::Image* image : root.GetComponentsInChildren<engine::Image>()) {
        const engine::RectTransform* rect = image->rectTransform();
        if (!image->isActiveAndEnabled() || image->DrawnColor().a < 0.95f || rect == nullptr ||
            !OnScreen(RegionOf(*rect))) {
            continue;
        }
        const desktop_test::Region region = RegionOf(*rect);
        const float area = (region.right - region.left) * (region.bottom - region.top);
        if (area > largestArea) {
            largest = image;
            largestArea = area;
        }
    }
    if (largest == nullptr) {
        return std::string("no label and no image is shown");
    }
    const desktop_test::Region region = RegionOf(*largest->rectTransform());
    const auto width = static_cast<float>(picture.width);
    const auto height = static_cast<float>(picture.height);
    int changed = 0;
    int total = 0;
    for (auto y = static_cast<int>(region.top * height); y < static_cast<int>(region.bottom * height); ++y) {
        for (auto x = static_cast<int>(region.left * width); x < static_cast<int>(region.right * width);
             ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 4;
            int difference = 0;
            for (std::size_t channel = 0; channel < 3; ++channel) {
                difference += std::abs(picture.pixels[at + channel] - before.pixels[at + channel]);
            }
            changed += difference > CHANGED_PIXEL ? 1 : 0;
            ++total;
        }
    }
    if (changed * 2 < total) {
        return "\"" + UiDriver::PathOf(largest->gameObject()) + "\": " + std::to_string(changed) + " of " +
               std::to_string(total) + " pixels changed";
    }
    return std::nullopt;
}

// The screen's landmarks in its picture: its labels, or for a screen without any its images.
void ExpectShown(const engine::Texture2D& picture, const engine::Texture2D& before,
                 const ScreenRoot& screen) {
    SCOPED_TRACE(screen.screen);
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);
    desktop::WriteImage(PictureFolder() / (std::string(screen.screen) + ".png"), picture);
    const engine::GameObject* root = UiDriver::Find(screen.root);
    ASSERT_NE(root, nullptr) << screen.root;
    ASSERT_TRUE(root->activeInHierarchy()) << screen.root;
    int checked = 0;
    for (const std::string& label : MissingLabels(picture, *root, checked)) {
        ADD_FAILURE() << "not drawn: " << label;
    }
    if (checked == 0) {
        const std::optional<std::string> unchanged = UnchangedPicture(picture, before, *root);
        EXPECT_FALSE(unchanged.has_value()) << "not drawn: " << unchanged.value_or("");
    }
}

// Runs the current test again under a virtual display; false when there is none to be had.
bool RanUnderDisplay() {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
        return false;
    }
    const ProgramOutput run = RerunUnderDisplay();
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    return true;
}

TEST_F(ScreensPictureTest, EveryStateAndPopupDrawsItsOwnLandmarksWhereTheSceneHasThem) {
    if (std::getenv(IN_WINDOW) == nullptr) {
        if (!RanUnderDisplay()) {
            GTEST_SKIP() << "xvfb-run is not installed";
        }
        return;
    }
    std::filesystem::create_directories(PictureFolder());
    // Signed in, so that no welcome slide lies over the screens.
    StartGame(SignUp("google", "pictures@example.com", "painter"));
    for (const ScreenRoot& screen : SCREENS) {
        // Brawls are Limited's and Epic's: in Common the results screen sends the player home.
        ZarvoRarity::SetRarity(std::string_view(screen.screen) == "ZarvoBrawlResults" ? Rarity::Limited
                                                                                      : Rarity::Common);
        const engine::Texture2D before = Picture(1);
        if (GameState::CurrentState() == GameState::ZarvoPlay()) {
            ASSERT_TRUE(ScreenOpener::Open(screen.screen)) << screen.screen;
        }
        if (std::string_view(screen.screen) == "Pregame" || std::string_view(screen.screen) == "Gameplay") {
            const std::string state = screen.screen;
            ASSERT_TRUE(_ui->WaitUntil([&state] { return GameState::CurrentState()->name == state; }, state));
        }
        ExpectShown(Picture(), before, screen);
        if (std::string_view(screen.screen) != "Pregame" && std::string_view(screen.screen) != "Gameplay") {
            ASSERT_TRUE(ScreenOpener::Close(screen.screen)) << screen.screen;
        }
    }
}

TEST_F(ScreensPictureTest, TheStoreSheetShowsTheProductItsPriceAndBothButtonsOverTheShop) {
    if (std::getenv(IN_WINDOW) == nullptr) {
        if (!RanUnderDisplay()) {
            GTEST_SKIP() << "xvfb-run is not installed";
        }
        return;
    }
    std::filesystem::create_directories(PictureFolder());
    StartGame(SignUp("google", "sheet-picture@example.com", "sheetpainter"));
    StoreSheet::AskThePlayer(true);
    ASSERT_TRUE(ScreenOpener::Open("ZarvoShop"));
    const engine::Texture2D before = Picture();
    const char* buy = "UI/Popups/Store Sheet/Body/Buy Button";
    ASSERT_TRUE(_ui->Press("UI/Shop/Card/List/Content/Gem Packs Row 1/GemsPackOne") &&
                _ui->WaitForAnswer([buy] { return UiDriver::CanReach(buy); }, "the store's sheet") &&
                _ui->WaitReachable(buy))
        << _ui->error();
    ExpectShown(Picture(), before, {"StoreSheet", "UI/Popups/Store Sheet/Body"});
    ASSERT_TRUE(_ui->Press("UI/Popups/Store Sheet/Body/Cancel Button")) << _ui->error();
    StoreSheet::AskThePlayer(false);
}

} // namespace
} // namespace bw::test

#endif
