#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/data_asset.hpp"

#include <string_view>

namespace bw {

class AudioSM;

// Lets scene objects and UI events reach the audio manager without a scene reference; the manager
// connects itself at start-up.
class AudioManagerSO : public engine::DataAsset {
public:
    engine::Ref<AudioSM> audioSingleton;

    void Play(std::string_view sound);
};

} // namespace bw
