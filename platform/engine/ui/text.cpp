#include "platform/engine/ui/text.hpp"

namespace engine {

RichText Text::Runs() const {
    // Without rich text every character is shown as written, tags included.
    return richText ? RichText::Parse(text, color, fontSize) : RichText::Literal(text, color, fontSize);
}

} // namespace engine
