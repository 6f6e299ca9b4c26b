/*
 * Helpers that take a picture of a running world and measure what it shows. `CaptureWindow` runs
 * the world and loads its screenshot with `LoadPng`; `ShareOf` then counts the pixels in a region
 * that pass a test such as the one `HueNear` builds. Regions are fractions of the picture from its
 * top left, so they hold at any size. `AddWidget` places a widget and `OnScreen` gives the region
 * it covers.
 */
#include "tests/platform/desktop/picture_regions.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/input/input.hpp"
#include "tests/common/temp_folder.hpp"

#include <algorithm>
#include <cmath>
#include <stb_image.h>

namespace desktop_test {

engine::Texture2D LoadPng(const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for four bytes per pixel whatever the file holds, which is the stride
    // `ShareOf` relies on.
    stbi_uc* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        // An unreadable file gives an empty picture of width 0, which callers can test for.
        return {};
    }
    engine::Texture2D picture{width, height, {pixels, pixels + static_cast<std::size_t>(width) * height * 4}};
    stbi_image_free(pixels);
    return picture;
}

// Returns 0 when no pixel lies in the region, be it empty or wholly outside the picture.
float ShareOf(const engine::Texture2D& picture, const Region& region, const std::function<bool(Rgb)>& match) {
    const int x0 = static_cast<int>(region.left * static_cast<float>(picture.width));
    const int x1 = static_cast<int>(region.right * static_cast<float>(picture.width));
    const int y0 = static_cast<int>(region.top * static_cast<float>(picture.height));
    const int y1 = static_cast<int>(region.bottom * static_cast<float>(picture.height));
    int total = 0;
    int matching = 0;
    // Clips the region to the picture, as boxes around a point can reach past its edges. The right
    // and bottom ends are left out, so regions that share an edge count no pixel twice.
    for (int y = std::max(y0, 0); y < std::min(y1, picture.height); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, picture.width); ++x) {
            // Rows follow one another from the top: in a picture 1280 wide, pixel (3, 2) starts at
            // (2 * 1280 + 3) * 4 = 10252.
            const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 4;
            ++total;
            matching += match({picture.pixels[at], picture.pixels[at + 1], picture.pixels[at + 2]}) ? 1 : 0;
        }
    }
    return total > 0 ? static_cast<float>(matching) / static_cast<float>(total) : 0.0f;
}

std::function<bool(Rgb)> HueNear(float hueDeg, float toleranceDeg) {
    return [=](Rgb c) {
        const int high = std::max({c.r, c.g, c.b});
        const int low = std::min({c.r, c.g, c.b});
        // (200, 200, 150) is too pale, as its spread of 50 is below 0.3 * 200 = 60. Passing this
        // test also means the spread is above 0, so the divisions below are sound.
        if (high < 40 || static_cast<float>(high - low) < 0.3f * static_cast<float>(high)) {
            return false; // too dark or too pale to tell its hue (a hazy sky)
        }
        const float span = static_cast<float>(high - low);
        float hue = 0.0f;
        if (high == c.r) {
            // Green minus blue may be negative, so 6 is added and the result wrapped: (255, 0, 51)
            // gives -0.2 + 6 = 5.8, a hue of 348.
            hue = 60.0f * std::fmod(static_cast<float>(c.g - c.b) / span + 6.0f, 6.0f);
        } else if (high == c.g) {
            hue = 60.0f * (static_cast<float>(c.b - c.r) / span + 2.0f);
        } else {
            hue = 60.0f * (static_cast<float>(c.r - c.g) / span + 4.0f);
        }
        // The distance the short way round the circle. Hue 350 against 10 gives 340 + 540 = 880,
        // which is 160 modulo 360, and 160 - 180 is 20 away.
        const float distance = std::abs(std::fmod(hue - hueDeg + 540.0f, 360.0f) - 180.0f);
        return distance <= toleranceDeg;
    };
}

// The caller's other options, such as the number of frames, are kept. A run that fails gives an
// empty picture.
engine::Texture2D CaptureWindow(engine::World& world, desktop::RunOptions options, const std::string& name) {
    // A folder of this capture's own, so tests that run at the same time never read each other's picture.
    const bwtest::TempFolder folder("bw-capture");
    const std::filesystem::path file = folder.path() / name;
    options.fixedStep = true;
    options.screenshot = file;
    options.backend.assetFolder = std::filesystem::path(BW_SOURCE_DIR) / "assets";
    // The picture is read into memory before `folder` goes out of scope.
    return desktop::RunWindowed(world, options) == 0 ? LoadPng(file) : engine::Texture2D{};
}

engine::RectTransform& AddWidget(engine::GameObject& parent, std::string name, engine::Vector2 anchor,
                                 engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& object = engine::GameObject::Create(std::move(name), &parent.transform());
    auto& area = object.AddComponent<engine::RectTransform>();
    // With both anchors on one point, the size delta is the widget's full size.
    area.SetAnchors(anchor, anchor);
    area.SetSizeDelta(size);
    area.SetAnchoredPosition(position);
    return area;
}

Region OnScreen(const engine::RectTransform& area) {
    const auto corners = area.GetWorldCorners();
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    // Corner 0 is the bottom left and corner 2 the top right, in pixels from the bottom. On a
    // screen 720 high, a widget from y 360 to 720 gives top 0 and bottom 0.5.
    return {corners[0].x / width, 1.0f - corners[2].y / height, corners[2].x / width,
            1.0f - corners[0].y / height};
}

} // namespace desktop_test
