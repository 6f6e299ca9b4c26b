#pragma once

#include "platform/engine/math/math.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One stretch of a label drawn in one style: a piece of text, or an inline sprite of the sprite
// sheet chosen by index (`<sprite=N>`, `<sprite index=N>`) or by name (`<sprite name="Gem">`).
struct RichTextRun {
    enum class Kind { Text, Sprite };

    Kind kind = Kind::Text;
    std::string text;
    int spriteIndex = -1;   // -1 when the sprite is chosen by name
    std::string spriteName; // empty when the sprite is chosen by index
    Color color = Color::white();
    float fontSize = 0.0f;
    bool bold = false;
    bool italic = false;

    bool IsSprite() const { return kind == Kind::Sprite; }
    friend bool operator==(const RichTextRun&, const RichTextRun&) = default;
};

// A label's text split into styled runs. Understood tags: <color=name|#hex>, <size=N|N%|+N|-N|Nem>,
// <b>, <i>, <sprite=N>, <sprite index=N> and <sprite name="..."> with their closing forms. Any other
// tag, or one with a value it cannot read, stays in the text as written; a closing tag with nothing
// open is dropped and an unclosed tag runs to the end.
class RichText {
public:
    static RichText Parse(std::string_view source, Color baseColor = Color::white(),
                          float baseFontSize = 36.0f);
    // The whole text as one run, tags and all.
    static RichText Literal(std::string_view source, Color color, float fontSize);

    const std::vector<RichTextRun>& Runs() const { return _runs; }
    // The visible characters, tags removed and sprites left out ("PLAY 2k").
    std::string PlainText() const;

private:
    std::vector<RichTextRun> _runs;
};

} // namespace engine
