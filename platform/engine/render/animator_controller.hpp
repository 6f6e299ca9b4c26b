#pragma once

#include "platform/engine/core/data_asset.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"

#include <string>
#include <vector>

namespace engine {

// The local scale an animated object has reached `time` seconds into its clip.
struct ScaleKey {
    float time = 0.0f;
    Vector3 scale{1.0f, 1.0f, 1.0f};

    static constexpr auto Settings =
        MakeSettings(Setting("time", &ScaleKey::time), Setting("scale", &ScaleKey::scale));
};

// What a trigger plays on the object of an animator: its local scale in straight lines from key to key
// (keys in time order, on game time), then, with `deactivateAtEnd`, the object switches itself off.
struct AnimationClip {
    std::string trigger;
    std::vector<ScaleKey> scaleKeys;
    bool deactivateAtEnd = false;

    static constexpr auto Settings = MakeSettings(
        Setting("trigger", &AnimationClip::trigger), Setting("scaleKeys", &AnimationClip::scaleKeys),
        Setting("deactivateAtEnd", &AnimationClip::deactivateAtEnd));

    float length() const { return scaleKeys.empty() ? 0.0f : scaleKeys.back().time; }
};

// An animation controller shared by the animators that name it: the clip each trigger plays. A trigger
// without a clip only stays set, for the code that reads it.
class AnimatorController : public DataAsset {
public:
    std::vector<AnimationClip> clips;

    static constexpr auto Settings = MakeSettings(Setting("clips", &AnimatorController::clips));

    // The clip of the trigger with this identifier (Animator::StringToHash of its name), or nullptr.
    const AnimationClip* ClipFor(int triggerId) const;
};

} // namespace engine
