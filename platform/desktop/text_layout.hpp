#pragma once

#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/rich_text.hpp"
#include "platform/engine/ui/text_anchor.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

// The size of a piece of text in one style, in the label's units.
using MeasureText =
    std::function<engine::Vector2(std::string_view text, float fontSize, bool bold, bool italic)>;

// One stretch of a laid-out label: a piece of one run's text, or one inline sprite, and where it goes.
struct PlacedPiece {
    const engine::RichTextRun* run = nullptr;
    std::string text; // empty for a sprite
    engine::Rect box; // in the label's local space, y up
};

// Lays rich-text runs out in `area`: lines break at new-line characters and, when a line would run past
// the area's width, at spaces; pieces of a line share its bottom; lines and the block are placed by
// `alignment`. An inline sprite is a square as tall as its run's font size.
std::vector<PlacedPiece> LayoutRichText(const engine::RichText& text, const engine::Rect& area,
                                        engine::TextAnchor alignment, const MeasureText& measure);

} // namespace desktop
