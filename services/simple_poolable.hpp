#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "services/i_poolable_component.hpp"

namespace bw {

// A pooled object that may get its original scale back each time it is taken.
class SimplePoolable : public engine::Component, public IPoolableComponent {
public:
    bool resetScaleOnSpawn = false;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("resetScaleOnSpawn", &SimplePoolable::resetScaleOnSpawn));

    void OnSpawn() override;
    void OnDespawn() override {}

protected:
    void Awake() override;

private:
    engine::Vector3 _initialScale{1.0f, 1.0f, 1.0f};
    engine::Transform* _transform = nullptr;
};

} // namespace bw
