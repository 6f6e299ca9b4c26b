#pragma once

#include "platform/engine/ui/graphic.hpp"
#include "platform/engine/ui/rich_text.hpp"
#include "platform/engine/ui/text_anchor.hpp"

#include <string>

namespace engine {

// A label. With richText its text may carry colour, size, bold, italic and inline sprite tags,
// which Runs() splits into styled runs (sprites from the label's sprite sheet when drawn).
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    static constexpr auto Settings = std::tuple_cat(
        Graphic::Settings,
        MakeSettings(Setting("text", &Text::text), Setting("fontSize", &Text::fontSize),
                     Setting("alignment", &Text::alignment), Setting("richText", &Text::richText)));

    RichText Runs() const;
    // What a reader sees, without tags or sprites.
    std::string PlainText() const { return Runs().PlainText(); }
};

} // namespace engine
