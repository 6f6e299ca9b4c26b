#pragma once

#include "platform/engine/ui/graphic.hpp"
#include "platform/engine/ui/rich_text.hpp"
#include "platform/engine/ui/text_anchor.hpp"

#include <array>
#include <string>

namespace engine {

// A label. With richText its text may carry colour, size, bold, italic and inline sprite tags,
// which Runs() splits into styled runs (sprites from the label's sprite sheet when drawn).
class Text : public Graphic {
public:
    // The face it is drawn in: the body face, or the rounded display face of titles and buttons.
    enum class Font { Body, Display };

    std::string text;
    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    Font font = Font::Body;
    static constexpr auto Settings = std::tuple_cat(
        Graphic::Settings, MakeSettings(Setting("text", &Text::text), Setting("fontSize", &Text::fontSize),
                                        Setting("alignment", &Text::alignment),
                                        Setting("richText", &Text::richText), Setting("font", &Text::font)));

    RichText Runs() const;
    // What a reader sees, without tags or sprites.
    std::string PlainText() const { return Runs().PlainText(); }
};

constexpr std::array<EnumEntry<Text::Font>, 2> EnumEntries(Text::Font) {
    return {{{Text::Font::Body, "Body"}, {Text::Font::Display, "Display"}}};
}

} // namespace engine
