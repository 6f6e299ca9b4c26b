#pragma once

#include "platform/engine/core/data_asset.hpp"
#include "platform/engine/core/settings_table.hpp"

namespace engine {

// A sound's data as scenes name it; the headless backend only needs its length.
class AudioClip : public DataAsset {
public:
    float lengthSec = 1.0f;

    static constexpr auto Settings = MakeSettings(Setting("lengthSec", &AudioClip::lengthSec));
};

// An output bus that sources route to (effects, music).
class AudioMixerGroup : public DataAsset {};

} // namespace engine
