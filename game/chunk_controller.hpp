#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/core/transform.hpp"

namespace bw {

// Root of a chunk template: `end` marks where the next chunk starts; its forward axis is the direction in
// which the track goes on.
class ChunkController : public engine::Component {
public:
    engine::Ref<engine::Transform> end;

    static constexpr auto Settings = engine::MakeSettings(engine::Setting("end", &ChunkController::end));
};

} // namespace bw
