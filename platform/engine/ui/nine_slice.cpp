/*
 * Splits a rectangle into a grid of up to nine pieces and pairs each with the part of the picture
 * it shows. Borders are measured in units for the rectangle and in fractions for the picture,
 * which gives four cuts per axis.
 */
#include "platform/engine/ui/nine_slice.hpp"

#include <algorithm>

namespace engine {
namespace {

constexpr float EMPTY = 1e-4f;

// The two borders along one side in units, shrunk alike when they do not fit in `length`.
std::pair<float, float> Fitted(float low, float high, float length) {
    const float sum = low + high;
    if (sum <= length || sum <= 0.0f) {
        return {low, high};
    }
    // Borders of 30 and 10 in a length of 20 get a scale of 0.5 and become 15 and 5, so the cuts
    // meet.
    const float scale = std::max(length, 0.0f) / sum;
    return {low * scale, high * scale};
}

} // namespace

std::vector<SlicePiece> NineSlice(const Rect& area, const Sprite& sprite, float pixelsPerUnitMultiplier) {
    const Rect whole{0.0f, 0.0f, 1.0f, 1.0f};
    const float perUnit = sprite.pixelsPerUnit * pixelsPerUnitMultiplier;
    // Written as a negation so that NaN is caught along with zero and negative values before the
    // divisions.
    if (sprite.border.IsEmpty() || !sprite.HasSize() || !(perUnit > 0.0f)) {
        return {{area, whole}};
    }
    const SpriteBorder& border = sprite.border;
    const auto [left, right] = Fitted(border.left / perUnit, border.right / perUnit, area.width);
    const auto [bottom, top] = Fitted(border.bottom / perUnit, border.top / perUnit, area.height);
    const float xs[4] = {area.xMin(), area.xMin() + left, area.xMax() - right, area.xMax()};
    const float ys[4] = {area.yMin(), area.yMin() + bottom, area.yMax() - top, area.yMax()};
    // These cuts use the full borders, so a shrunken corner still shows its whole part of the
    // picture.
    const float us[4] = {0.0f, border.left / sprite.width, 1.0f - border.right / sprite.width, 1.0f};
    const float vs[4] = {0.0f, border.bottom / sprite.height, 1.0f - border.top / sprite.height, 1.0f};
    std::vector<SlicePiece> pieces;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const float width = xs[column + 1] - xs[column];
            const float height = ys[row + 1] - ys[row];
            // A missing border or a middle squeezed shut leaves a cell with no extent.
            if (width <= EMPTY || height <= EMPTY) {
                continue;
            }
            pieces.push_back({{xs[column], ys[row], width, height},
                              {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]}});
        }
    }
    return pieces;
}

} // namespace engine
