/*
 * Breaks rich text into lines and places them in a rectangle. The runs are first split into items
 * that stay whole, a builder then fills lines greedily with x measured from each line's start, and
 * a last pass shifts the lines to their aligned position once the block's height is known. The
 * resulting pieces point into the text's runs, so the rich text must outlive them.
 */
#include "platform/desktop/text_layout.hpp"

#include <algorithm>

namespace desktop {
namespace {

// A word with the spaces after it, a sprite, or a forced line break.
struct Item {
    const engine::RichTextRun* run;
    std::string text;
    bool lineBreak = false;
};

std::vector<Item> SplitItems(const engine::RichText& text) {
    std::vector<Item> items;
    for (const engine::RichTextRun& run : text.Runs()) {
        if (run.IsSprite()) {
            items.push_back({&run, {}});
            continue;
        }
        std::string word;
        for (std::size_t i = 0; i < run.text.size(); ++i) {
            const char c = run.text[i];
            if (c == '\n') {
                if (!word.empty()) {
                    items.push_back({&run, std::move(word)});
                    // A moved-from string has an unspecified value, so it is cleared before it
                    // collects the next word.
                    word.clear();
                }
                items.push_back({&run, {}, true});
                continue;
            }
            word += c;
            // A word ends at the last space of a row of spaces, so "a  b" splits into "a  " and
            // "b" and no item starts with spaces left over from a wrap.
            const bool wordEnds = c == ' ' && (i + 1 == run.text.size() || run.text[i + 1] != ' ');
            if (wordEnds) {
                items.push_back({&run, std::move(word)});
                word.clear();
            }
        }
        if (!word.empty()) {
            items.push_back({&run, std::move(word)});
        }
    }
    return items;
}

std::string_view TrimmedEnd(std::string_view text) {
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

struct Line {
    std::vector<PlacedPiece> pieces;
    float width = 0.0f;
    float height = 0.0f;
};

class LineBuilder {
public:
    LineBuilder(float maxWidth, const MeasureText& measure) : _maxWidth(maxWidth), _measure(measure) {}

    void Add(const Item& item) {
        if (item.lineBreak) {
            Break(item.run->fontSize);
            return;
        }
        const engine::Vector2 size = Measure(*item.run, item.text);
        // Trailing spaces may hang over the edge. With a limit of 100 and the cursor at 60, a word
        // 45 wide of which 40 is visible still fits, since 60 + 40 does not exceed 100; the cursor
        // moves to 105 and the next visible word wraps.
        const float visibleWidth =
            item.run->IsSprite() ? size.x : Measure(*item.run, TrimmedEnd(item.text)).x;
        // A word wider than the whole area is not split: on an empty line it is placed anyway and
        // runs over.
        if (!_current.pieces.empty() && _cursor + visibleWidth > _maxWidth) {
            Break(0.0f);
        }
        Line& line = _current;
        PlacedPiece* last = line.pieces.empty() ? nullptr : &line.pieces.back();
        if (last != nullptr && last->run == item.run && !item.run->IsSprite()) {
            last->text += item.text; // one piece per run and line, so kerning stays whole
            // The joined text is measured afresh, because kerning can make it differ from the sum
            // of its parts.
            last->box.width = Measure(*item.run, last->text).x;
        } else {
            line.pieces.push_back({item.run, item.text, {_cursor, 0.0f, size.x, size.y}});
            last = &line.pieces.back();
        }
        _cursor = last->box.x + last->box.width;
        line.height = std::max(line.height, size.y);
        line.width =
            last->box.x + (item.run->IsSprite() ? size.x : Measure(*item.run, TrimmedEnd(last->text)).x);
    }

    // An empty line still takes the height of the break's font.
    void Break(float emptyHeight) {
        if (_current.pieces.empty()) {
            _current.height = std::max(_current.height, emptyHeight);
        }
        _lines.push_back(std::move(_current));
        _current = {};
        _cursor = 0.0f;
    }

    std::vector<Line> Finish() {
        // A break at the very end adds no extra line: "a\n" gives one line, "a\n\n" gives two.
        if (!_current.pieces.empty()) {
            _lines.push_back(std::move(_current));
        }
        return std::move(_lines);
    }

private:
    engine::Vector2 Measure(const engine::RichTextRun& run, std::string_view text) const {
        if (run.IsSprite()) {
            return {run.fontSize, run.fontSize};
        }
        return _measure(text, run.fontSize, run.bold, run.italic);
    }

    float _maxWidth;
    // Held by reference, so the measuring function must outlive the builder.
    const MeasureText& _measure;
    std::vector<Line> _lines;
    Line _current;
    float _cursor = 0.0f;
};

} // namespace

std::vector<PlacedPiece> LayoutRichText(const engine::RichText& text, const engine::Rect& area,
                                        engine::TextAnchor alignment, const MeasureText& measure) {
    LineBuilder builder(area.width, measure);
    for (const Item& item : SplitItems(text)) {
        builder.Add(item);
    }
    std::vector<Line> lines = builder.Finish();
    float blockHeight = 0.0f;
    for (const Line& line : lines) {
        blockHeight += line.height;
    }
    const engine::Vector2 fraction = engine::AlignmentFraction(alignment);
    // With y up, lines are stacked downwards from here. For an area 100 high starting at 0 and a
    // block of 40, a fraction of 0 gives a top of 40, 0.5 gives 70 and 1 gives 100.
    float top = area.yMin() + blockHeight + (area.height - blockHeight) * fraction.y;
    std::vector<PlacedPiece> placed;
    for (Line& line : lines) {
        // The line's width leaves out trailing spaces, so they do not push centred or
        // right-aligned text to the left.
        const float left = area.xMin() + (area.width - line.width) * fraction.x;
        const float bottom = top - line.height;
        for (PlacedPiece& piece : line.pieces) {
            piece.box.x += left;
            piece.box.y = bottom;
            placed.push_back(std::move(piece));
        }
        top = bottom;
    }
    return placed;
}

} // namespace desktop
