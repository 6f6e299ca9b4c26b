#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"
#include "platform/engine/tween/tween.hpp"

#include <array>

namespace engine {

// An authored tween of its own object, from how the object is when the animation is first used to
// `endValue`: the local position (Move), local scale (Scale), local Euler angles (Rotate) or the alpha, in
// `endValue.x`, of the canvas group or else the graphic on the object (Fade). Panels play and rewind the
// animations of their children.
class TweenAnimation : public Component {
public:
    enum class Kind { Move = 0, Scale = 1, Rotate = 2, Fade = 3 };

    Kind animationType = Kind::Scale;
    Vector3 endValue{1.0f, 1.0f, 1.0f};
    float duration = 1.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = true;
    bool autoPlay = false;

    static constexpr auto Settings = MakeSettings(
        Setting("animationType", &TweenAnimation::animationType),
        Setting("endValue", &TweenAnimation::endValue), Setting("duration", &TweenAnimation::duration),
        Setting("delay", &TweenAnimation::delay), Setting("ease", &TweenAnimation::ease),
        Setting("loops", &TweenAnimation::loops), Setting("loopType", &TweenAnimation::loopType),
        Setting("ignoreTimeScale", &TweenAnimation::ignoreTimeScale),
        Setting("autoPlay", &TweenAnimation::autoPlay));

    // From the start, whatever is running.
    void Play();
    // Stopped and back at the start.
    void Rewind();
    bool IsPlaying() const { return _tween.IsPlaying(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RecordStart();
    float Alpha() const;
    void SetAlpha(float alpha);

    Tween _tween;
    bool _hasStart = false;
    Vector3 _startValue;
};

constexpr std::array<EnumEntry<TweenAnimation::Kind>, 4> EnumEntries(TweenAnimation::Kind) {
    return {{{TweenAnimation::Kind::Move, "Move"},
             {TweenAnimation::Kind::Scale, "Scale"},
             {TweenAnimation::Kind::Rotate, "Rotate"},
             {TweenAnimation::Kind::Fade, "Fade"}}};
}

} // namespace engine
