/*
 * Turns label markup into a list of styled runs. Parser walks the source once, trying each '<...>'
 * as a tag and treating whatever it refuses as ordinary characters. Accepted style tags only
 * change the parser's open colours, sizes and bold or italic depths; text and sprites are then
 * stamped with the style in force at that point. Neighbouring text in the same style is joined, so
 * a run ends only at a real change of style or at a sprite.
 */
#include "platform/engine/ui/rich_text.hpp"

#include "platform/engine/ui/color_text.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace engine {
namespace {

// At most one of value and attributes is filled, depending on whether '=' or a space comes first
// after the name.
struct Tag {
    std::string name;       // lower case, with a leading '/' for a closing tag
    std::string value;      // after '=', quotes removed
    std::string attributes; // what follows the name when it has no '=' value ("name=\"Gem\"")
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for negative values, which bytes of non-ASCII text can be where
    // char is signed, hence the unsigned char.
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string_view Unquote(std::string_view value) {
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Only the name is lowered; values and attributes keep their case, which sprite names need.
// "SIZE=50%" gives the name "size" and the value "50%".
Tag SplitTag(std::string_view content) {
    const std::size_t end = content.find_first_of("= ");
    Tag tag{Lower(content.substr(0, end)), {}, {}};
    if (end == std::string_view::npos) {
        return tag;
    }
    if (content[end] == '=') {
        tag.value = std::string(Unquote(content.substr(end + 1)));
    } else {
        tag.attributes = std::string(content.substr(end + 1));
    }
    return tag;
}

// std::from_chars does not accept a leading '+', so it is taken off first. The whole text must be
// used up: "12" is read, "12abc" is refused.
std::optional<float> ReadNumber(std::string_view text) {
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    float value = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Refuses negative numbers, so a parsed index can't be mistaken for the -1 that marks a sprite
// chosen by name. A number too large for int is refused as well.
std::optional<int> ReadIndex(std::string_view text) {
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size() || text.empty() || value < 0) {
        return std::nullopt;
    }
    return value;
}

// With a base size of 36, "50%" gives 18, "1.5em" gives 54, "20" or "20px" gives 20, "+4" gives 40
// and "-4" gives 32. A sign makes the size relative only in the plain and px forms.
std::optional<float> ReadSize(std::string_view value, float baseSize) {
    if (value.ends_with('%')) {
        const auto percent = ReadNumber(value.substr(0, value.size() - 1));
        return percent ? std::optional(baseSize * *percent / 100.0f) : std::nullopt;
    }
    if (value.ends_with("em")) {
        const auto em = ReadNumber(value.substr(0, value.size() - 2));
        return em ? std::optional(baseSize * *em) : std::nullopt;
    }
    if (value.ends_with("px")) {
        value.remove_suffix(2);
    }
    const auto number = ReadNumber(value);
    if (!number) {
        return std::nullopt;
    }
    const bool relative = value.starts_with('+') || value.starts_with('-');
    // The number keeps its minus sign, so adding it covers both directions.
    return relative ? baseSize + *number : *number;
}

// The value of `key=` among a tag's attributes ("name=\"Gem\"" gives Gem).
std::optional<std::string> Attribute(std::string_view attributes, std::string_view key) {
    // The lowered copy serves only to match the key, which must be passed in lower case and stand
    // first. The value is cut from the original text to keep its case, and runs to the end of the
    // attributes.
    const std::string lower = Lower(attributes);
    std::string prefix(key);
    prefix += '=';
    if (!lower.starts_with(prefix)) {
        return std::nullopt;
    }
    return std::string(Unquote(attributes.substr(prefix.size())));
}

// Both stacks start with the label's own style and never lose that entry, so front() is the base
// and back() the current style. A parser is good for one Run, which moves the runs out.
class Parser {
public:
    Parser(Color baseColor, float baseFontSize) : _colors{baseColor}, _sizes{baseFontSize} {}

    std::vector<RichTextRun> Run(std::string_view source) {
        std::size_t i = 0;
        while (i < source.size()) {
            if (source[i] == '<') {
                const std::size_t close = source.find('>', i + 1);
                // A refused '<' becomes text and the scan goes on from the next character, so a
                // tag inside the refused stretch is still found: "a<b <i>x" first tries "b <i",
                // keeps "a<b " as text, then applies <i> to "x".
                if (close != std::string_view::npos && Apply(source.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            // Going byte by byte does not break up UTF-8 characters: their bytes are never '<', so
            // they share a style and AppendText joins them again.
            AppendText(source.substr(i, 1));
            ++i;
        }
        return std::move(_runs);
    }

private:
    // Applies one tag; false when it is not one of ours, so that it stays in the text.
    bool Apply(std::string_view content) {
        const Tag tag = SplitTag(content);
        if ((tag.name == "b" || tag.name == "i") && tag.value.empty() && tag.attributes.empty()) {
            // Depths are counted rather than flagged, so in "<b><b>x</b>y</b>" the y is still
            // bold.
            ++(tag.name == "b" ? _bold : _italic);
            return true;
        }
        if (tag.name == "/b" || tag.name == "/i") {
            int& depth = tag.name == "/b" ? _bold : _italic;
            // Stopping at 0 keeps a stray closing tag from cancelling a later opening one.
            depth = std::max(0, depth - 1);
            return true;
        }
        if (tag.name == "color") {
            return Push(_colors, ColorFromText(tag.value));
        }
        if (tag.name == "size") {
            // Relative sizes are taken from the base size, not the enclosing one: with a base of
            // 36, <size=50%> nested in another <size=50%> is still 18, not 9.
            return Push(_sizes, ReadSize(tag.value, _sizes.front()));
        }
        if (tag.name == "/color") {
            return Pop(_colors);
        }
        if (tag.name == "/size") {
            return Pop(_sizes);
        }
        if (tag.name == "sprite") {
            return AppendSprite(tag);
        }
        return false;
    }

    template <class T>
    static bool Push(std::vector<T>& stack, std::optional<T> value) {
        if (!value) {
            return false;
        }
        stack.push_back(*value);
        return true;
    }

    // Returns true even when nothing was open, which is what drops a stray closing tag from the
    // text.
    template <class T>
    static bool Pop(std::vector<T>& stack) {
        if (stack.size() > 1) {
            stack.pop_back();
        }
        return true;
    }

    // Nothing is added to the runs until the index or name has been read, so a refused sprite tag
    // leaves only its text behind.
    bool AppendSprite(const Tag& tag) {
        RichTextRun run = Styled(RichTextRun::Kind::Sprite);
        if (!tag.value.empty()) {
            const auto index = ReadIndex(tag.value);
            if (!index) {
                return false;
            }
            run.spriteIndex = *index;
        } else if (const auto index = Attribute(tag.attributes, "index")) {
            const auto parsed = ReadIndex(*index);
            if (!parsed) {
                return false;
            }
            run.spriteIndex = *parsed;
        } else if (const auto name = Attribute(tag.attributes, "name"); name && !name->empty()) {
            run.spriteName = *name;
        } else {
            return false;
        }
        _runs.push_back(std::move(run));
        return true;
    }

    void AppendText(std::string_view text) {
        RichTextRun style = Styled(RichTextRun::Kind::Text);
        // Tags that cancel out leave no seam: "a<b></b>b" becomes the single run "ab". Text after
        // a sprite starts a new run even in the same style, to keep the order.
        if (!_runs.empty() && !_runs.back().IsSprite()) {
            RichTextRun& last = _runs.back();
            if (last.color == style.color && last.fontSize == style.fontSize && last.bold == style.bold &&
                last.italic == style.italic) {
                last.text += text;
                return;
            }
        }
        style.text = std::string(text);
        _runs.push_back(std::move(style));
    }

    RichTextRun Styled(RichTextRun::Kind kind) const {
        RichTextRun run;
        run.kind = kind;
        run.color = _colors.back();
        run.fontSize = _sizes.back();
        run.bold = _bold > 0;
        run.italic = _italic > 0;
        return run;
    }

    std::vector<Color> _colors;
    std::vector<float> _sizes;
    int _bold = 0;
    int _italic = 0;
    std::vector<RichTextRun> _runs;
};

} // namespace

RichText RichText::Parse(std::string_view source, Color baseColor, float baseFontSize) {
    RichText parsed;
    parsed._runs = Parser(baseColor, baseFontSize).Run(source);
    return parsed;
}

RichText RichText::Literal(std::string_view source, Color color, float fontSize) {
    RichText literal;
    // An empty source gives no runs, just as Parse does.
    if (!source.empty()) {
        RichTextRun run;
        run.text = std::string(source);
        run.color = color;
        run.fontSize = fontSize;
        literal._runs.push_back(std::move(run));
    }
    return literal;
}

std::string RichText::PlainText() const {
    std::string plain;
    for (const auto& run : _runs) {
        // Sprite runs have empty text, so they need no test here.
        plain += run.text;
    }
    return plain;
}

} // namespace engine
