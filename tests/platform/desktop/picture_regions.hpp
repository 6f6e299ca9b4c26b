#pragma once

#include "platform/desktop/run_windowed.hpp"
#include "platform/desktop/screenshot.hpp"
#include "platform/engine/ui/rect_transform.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace desktop_test {

// A part of a picture in fractions of its size, x from the left and y from the top.
struct Region {
    float left;
    float top;
    float right;
    float bottom;
};

struct Rgb {
    int r;
    int g;
    int b;
};

// An empty picture when the file is missing or no PNG.
engine::Texture2D LoadPng(const std::filesystem::path& file);
// The share (0..1) of the region's pixels for which `match` holds.
float ShareOf(const engine::Texture2D& picture, const Region& region, const std::function<bool(Rgb)>& match);
// The smallest region holding every pixel for which `match` holds; none when no pixel does.
std::optional<Region> BoundsOf(const engine::Texture2D& picture, const std::function<bool(Rgb)>& match);
// A pixel of clear colour (saturation 0.3 or more) whose hue lies within `toleranceDeg` of `hueDeg`, however
// lit.
std::function<bool(Rgb)> HueNear(float hueDeg, float toleranceDeg);

// Plays `world` for options.frames frames of a fixed step with the game's assets and returns the last one's
// picture, written to a file named `name` in the temporary folder (empty when the run failed).
engine::Texture2D CaptureWindow(engine::World& world, desktop::RunOptions options, const std::string& name);

// A widget rectangle under `parent`, anchored at one point of it.
engine::RectTransform& AddWidget(engine::GameObject& parent, std::string name, engine::Vector2 anchor,
                                 engine::Vector2 position, engine::Vector2 size);
// Where a widget shows on the screen, in fractions from the top left.
Region OnScreen(const engine::RectTransform& area);

} // namespace desktop_test
