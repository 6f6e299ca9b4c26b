/*
 * Turns linear progress into eased progress and converts curves to and from their names. Evaluate
 * clamps its input, then picks a base curve and, where needed, passes it through Out or InOut to
 * get the other variants. Those two rely on a base curve giving exactly 0 at 0 and 1 at 1, or the
 * results would miss their ends or jump in the middle. Names come from the EnumEntries table,
 * which both lookups scan in order.
 */
#include "platform/engine/tween/easing.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Each family is written once as its "In" curve; Out mirrors it and InOut joins the two halves.
// Only InOutBack (a larger overshoot) and InOutElastic (a longer period) differ from that rule.
template <typename In>
float Out(In in, float t) {
    // Runs the curve backwards and upside down: with InQuad, t = 0.25 gives 1 - 0.75 * 0.75 =
    // 0.4375.
    return 1.0f - in(1.0f - t);
}

template <typename In>
float InOut(In in, float t) {
    // Each half covers the whole base curve at half height: with InQuad, 0.25 gives 0.125 and 0.75
    // gives 0.875, and both halves reach 0.5 in the middle.
    return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
}

float InSine(float t) {
    return 1.0f - std::cos(t * PI / 2.0f);
}
float InQuad(float t) {
    return t * t;
}
float InCubic(float t) {
    return t * t * t;
}
float InQuart(float t) {
    return t * t * t * t;
}
float InQuint(float t) {
    return t * t * t * t * t;
}
float InExpo(float t) {
    // The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to 0.
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
}
float InCirc(float t) {
    // Needs t within [-1, 1], otherwise the root is NaN; the clamp in Evaluate ensures it.
    return 1.0f - std::sqrt(1.0f - t * t);
}
float InBackWith(float overshoot, float t) {
    // Ends at 1 for whatever overshoot, and dips below 0 while t < overshoot / (overshoot + 1),
    // about 0.63 for BACK_OVERSHOOT.
    return (overshoot + 1.0f) * t * t * t - overshoot * t * t;
}
float InBack(float t) {
    return InBackWith(BACK_OVERSHOOT, t);
}
float InOutBackHalf(float t) {
    return InBackWith(BACK_OVERSHOOT * 1.525f, t);
}

float InElastic(float t) {
    // The formula below is slightly off 0 at t = 0, so both ends are returned exactly.
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * PI / 3.0f));
}

float InOutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    constexpr float PERIOD_FACTOR = 2.0f * PI / 4.5f;
    const float wave = std::sin((20.0f * t - 11.125f) * PERIOD_FACTOR);
    // At t = 0.5 the wave is -1, so both branches give 0.5 and the curve has no jump there.
    return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * wave) / 2.0f
                    : std::pow(2.0f, -20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
}

float OutBounce(float t) {
    constexpr float N = 7.5625f;
    constexpr float D = 2.75f;
    // Four parabolas of the same steepness meet at height 1, because N equals D * D. The later
    // ones are centred on their own low point: t = 0.5 falls in the second, shifts to about -0.045
    // and gives 0.0156 + 0.75 = 0.7656.
    if (t < 1.0f / D) {
        return N * t * t;
    }
    if (t < 2.0f / D) {
        t -= 1.5f / D;
        return N * t * t + 0.75f;
    }
    if (t < 2.5f / D) {
        t -= 2.25f / D;
        return N * t * t + 0.9375f;
    }
    t -= 2.625f / D;
    return N * t * t + 0.984375f;
}
float InBounce(float t) {
    // Bounce is written as its Out curve, so here the In curve is the mirrored one.
    return 1.0f - OutBounce(1.0f - t);
}

} // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return InSine(t);
    case Ease::OutSine:
        return Out(InSine, t);
    case Ease::InOutSine:
        return InOut(InSine, t);
    case Ease::InQuad:
        return InQuad(t);
    case Ease::OutQuad:
        return Out(InQuad, t);
    case Ease::InOutQuad:
        return InOut(InQuad, t);
    case Ease::InCubic:
        return InCubic(t);
    case Ease::OutCubic:
        return Out(InCubic, t);
    case Ease::InOutCubic:
        return InOut(InCubic, t);
    case Ease::InQuart:
        return InQuart(t);
    case Ease::OutQuart:
        return Out(InQuart, t);
    case Ease::InOutQuart:
        return InOut(InQuart, t);
    case Ease::InQuint:
        return InQuint(t);
    case Ease::OutQuint:
        return Out(InQuint, t);
    case Ease::InOutQuint:
        return InOut(InQuint, t);
    case Ease::InExpo:
        return InExpo(t);
    case Ease::OutExpo:
        return Out(InExpo, t);
    case Ease::InOutExpo:
        return InOut(InExpo, t);
    case Ease::InCirc:
        return InCirc(t);
    case Ease::OutCirc:
        return Out(InCirc, t);
    case Ease::InOutCirc:
        return InOut(InCirc, t);
    case Ease::InBack:
        return InBack(t);
    case Ease::OutBack:
        return Out(InBack, t);
    case Ease::InOutBack:
        return InOut(InOutBackHalf, t);
    case Ease::InElastic:
        return InElastic(t);
    case Ease::OutElastic:
        return Out(InElastic, t);
    case Ease::InOutElastic:
        return InOutElastic(t);
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOut(InBounce, t);
    }
    // Reached only by a value that is no enumerator, which then behaves as Linear; EaseName falls
    // back the same way.
    return t;
}

std::string_view EaseName(Ease ease) {
    for (const auto& [value, name] : EnumEntries(Ease{})) {
        if (value == ease) {
            return name;
        }
    }
    return "Linear";
}

std::optional<Ease> ParseEase(std::string_view name) {
    for (const auto& [value, text] : EnumEntries(Ease{})) {
        // The match is exact and case-sensitive, so "outback" yields nullopt.
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace engine
