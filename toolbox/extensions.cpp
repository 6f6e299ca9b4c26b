/*
 * Copies one rectangle's size and position to another, wraps indexes, and formats currency and
 * time as text. The index functions change their argument in place; when the bound is below one
 * they warn and leave it as it was. The formatters print into stack buffers and return a string.
 */
#include "toolbox/extensions.hpp"

#include "platform/engine/ui/rect_transform.hpp"

#include <cmath>
#include <cstdio>

namespace bw {

void Extensions::SetSizeWithCurrentAnchors(engine::RectTransform& rect, const engine::RectTransform& other) {
    const engine::Rect size = other.rect();
    rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.width);
    rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.height);
    rect.SetAnchoredPosition(other.anchoredPosition());
}

void Extensions::MoveIndex(int& index, bool left, int maxIndex) {
    if (maxIndex <= 0) {
        engine::Log::Warning("MoveIndex: invalid maxIndex < 1 (" + std::to_string(maxIndex) + ")");
        return;
    }
    // With maxIndex 5, a step right from 4 gives 5 and wraps to 0; a step left from 0 gives -1 and
    // wraps to 4.
    index += left ? -1 : 1;
    ModIndex(index, maxIndex);
}

void Extensions::ModIndex(int& index, int maxIndex) {
    if (maxIndex <= 0) {
        engine::Log::Warning("ModIndex: invalid maxIndex < 1 (" + std::to_string(maxIndex) + ")");
        return;
    }
    // In C++ the remainder takes the sign of the dividend, so a negative index needs the separate
    // case below.
    const int remainder = index % maxIndex;
    index = remainder >= 0 ? remainder : maxIndex - 1;
}

std::string Extensions::ToCurrencyString(float value, bool isDoge) {
    // "#,0.##": round to two decimals, group the integer part, drop trailing zeros.
    const double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
    char buffer[64];
    // The sign is left out here and put back at the end, so the grouping counts digits only. Even
    // the largest float has 39 integer digits, which fits the buffer.
    std::snprintf(buffer, sizeof buffer, "%.2f", std::fabs(rounded));
    std::string text = buffer;
    const auto point = text.find('.');
    std::string integer = text.substr(0, point);
    std::string decimals = text.substr(point + 1);
    while (!decimals.empty() && decimals.back() == '0') {
        decimals.pop_back();
    }
    // Works from the right so that earlier insertions do not shift later positions: 1234567 gets
    // commas at 4 and then 1. Stopping at 0 avoids a leading comma for 123456.
    for (int at = static_cast<int>(integer.size()) - 3; at > 0; at -= 3) {
        integer.insert(static_cast<std::size_t>(at), ",");
    }
    std::string result = (rounded < 0 ? "-" : "") + integer + (decimals.empty() ? "" : "." + decimals);
    return result + "<sprite index=" + (isDoge ? "0" : "1") + ">";
}

// Minutes do not roll over into hours: 3725 seconds gives "62:05".
std::string Extensions::ToTimeString(float seconds) {
    const auto minutes = static_cast<long long>(std::floor(seconds / 60.0f));
    const auto rest = static_cast<long long>(std::floor(std::fmod(seconds, 60.0f)));
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld", minutes, rest);
    return buffer;
}

// 7384 seconds gives "02:03:04", or "0D 02:03:04" with showZeroDay.
std::string Extensions::ToTimeString(std::chrono::seconds span, bool showZeroDay) {
    const long long total = span.count();
    const long long days = total / 86400;
    const long long hours = total % 86400 / 3600;
    const long long minutes = total % 3600 / 60;
    const long long secs = total % 60;
    char buffer[64];
    if (showZeroDay || days >= 1) {
        std::snprintf(buffer, sizeof buffer, "%lldD %02lld:%02lld:%02lld", days, hours, minutes, secs);
    } else {
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", hours, minutes, secs);
    }
    return buffer;
}

} // namespace bw
