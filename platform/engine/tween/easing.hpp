#pragma once

#include "platform/engine/core/enum_entry.hpp"

#include <array>
#include <optional>
#include <string_view>

namespace engine {

// The standard easing curves. Every curve maps 0 to 0 and 1 to 1; Back and Elastic overshoot in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Overshoot of the Back curves.
inline constexpr float BACK_OVERSHOOT = 1.70158f;

// The eased progress for t in [0, 1]; t outside that range is clamped.
float Evaluate(Ease ease, float t);

// The curve's name as scenes write it ("OutBack"), and back.
// Scene files name curves by these names.
constexpr std::array<EnumEntry<Ease>, 31> EnumEntries(Ease) {
    return {{{Ease::Linear, "Linear"},          {Ease::InSine, "InSine"},
             {Ease::OutSine, "OutSine"},        {Ease::InOutSine, "InOutSine"},
             {Ease::InQuad, "InQuad"},          {Ease::OutQuad, "OutQuad"},
             {Ease::InOutQuad, "InOutQuad"},    {Ease::InCubic, "InCubic"},
             {Ease::OutCubic, "OutCubic"},      {Ease::InOutCubic, "InOutCubic"},
             {Ease::InQuart, "InQuart"},        {Ease::OutQuart, "OutQuart"},
             {Ease::InOutQuart, "InOutQuart"},  {Ease::InQuint, "InQuint"},
             {Ease::OutQuint, "OutQuint"},      {Ease::InOutQuint, "InOutQuint"},
             {Ease::InExpo, "InExpo"},          {Ease::OutExpo, "OutExpo"},
             {Ease::InOutExpo, "InOutExpo"},    {Ease::InCirc, "InCirc"},
             {Ease::OutCirc, "OutCirc"},        {Ease::InOutCirc, "InOutCirc"},
             {Ease::InBack, "InBack"},          {Ease::OutBack, "OutBack"},
             {Ease::InOutBack, "InOutBack"},    {Ease::InElastic, "InElastic"},
             {Ease::OutElastic, "OutElastic"},  {Ease::InOutElastic, "InOutElastic"},
             {Ease::InBounce, "InBounce"},      {Ease::OutBounce, "OutBounce"},
             {Ease::InOutBounce, "InOutBounce"}}};
}

std::string_view EaseName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

} // namespace engine
