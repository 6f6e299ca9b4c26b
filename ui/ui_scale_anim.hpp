/*
 * Holds the settings and the sequence handle for a scale animation that can start on enable or by
 * a direct call to one of the public Scale methods. The loop flag decides whether loops and
 * loopType are used at all.
 */
#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/tween/easing.hpp"
#include "platform/engine/tween/sequence.hpp"
#include "platform/engine/tween/tween_core.hpp"

#include <array>

namespace bw {

// Scales its element between `scaleFrom` and `scaleTo`: in, out, or in and then out, once or looping.
class UIScaleAnim : public engine::Component {
public:
    enum class AnimType { In = 0, Out = 1, InAndOut = 2 };

    // Seconds for one direction, so an in-and-out pass takes twice this: 1.0 gives 2 seconds.
    float scaleTime = 1.0f;
    float scaleTo = 0.5f;
    float scaleFrom = 0.5f;
    engine::Ease easeIn = engine::Ease::InOutSine;
    engine::Ease easeOut = engine::Ease::InOutSine;
    // While false, OnEnable returns at once and the animation waits for a direct call.
    bool onEnable = false;
    AnimType animType = AnimType::In;
    bool loop = false;
    // A value of -1 repeats without end.
    int loops = -1;
    // With InAndOut a pass ends at the scale where it began, so Restart shows no jump there.
    engine::LoopType loopType = engine::LoopType::Restart;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("scaleTime", &UIScaleAnim::scaleTime),
        engine::Setting("scaleTo", &UIScaleAnim::scaleTo),
        engine::Setting("scaleFrom", &UIScaleAnim::scaleFrom),
        engine::Setting("easeIn", &UIScaleAnim::easeIn), engine::Setting("easeOut", &UIScaleAnim::easeOut),
        engine::Setting("onEnable", &UIScaleAnim::onEnable),
        engine::Setting("animType", &UIScaleAnim::animType), engine::Setting("loop", &UIScaleAnim::loop),
        engine::Setting("loops", &UIScaleAnim::loops), engine::Setting("loopType", &UIScaleAnim::loopType));

    void ScaleIn();
    void ScaleOut();
    void ScaleInAndOut();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Tween ScaleTween(float to, engine::Ease ease);

    // Set only by a looping ScaleInAndOut; kept so that OnDisable or a repeated call can kill it.
    engine::Sequence _inAndOutLoopSeq;
};

constexpr std::array<engine::EnumEntry<UIScaleAnim::AnimType>, 3> EnumEntries(UIScaleAnim::AnimType) {
    return {{{UIScaleAnim::AnimType::In, "In"},
             {UIScaleAnim::AnimType::Out, "Out"},
             {UIScaleAnim::AnimType::InAndOut, "InAndOut"}}};
}

} // namespace bw
