#pragma once

#include "platform/engine/data_asset.hpp"
#include "platform/engine/ref.hpp"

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
