#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/settings_table.hpp"

namespace bw {

// Hands the instances placed under its object to the pool of `poolTemplate` when created.
class PopulatePoolWithChild : public engine::Component {
public:
    engine::Ref<engine::GameObject> poolTemplate;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("poolTemplate", &PopulatePoolWithChild::poolTemplate));

    // Authoring checks: a spawn of the template (only while the game runs) and a dump of the pools.
    void TestSpawn();
    void DebugPools();

protected:
    void Awake() override;
};

} // namespace bw
