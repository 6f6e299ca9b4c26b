#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "sdk/analytics/remote_config_base.hpp"

#include <vector>

namespace bw {

// Shows its objects when the remote value of `key` is exactly "on"; any other value or none hides them.
class RemoteConfigObjectsEnabler : public RemoteConfigBase {
public:
    std::vector<engine::Ref<engine::GameObject>> objectsToEnable;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("key", &RemoteConfigObjectsEnabler::key),
        engine::Setting("objectsToEnable", &RemoteConfigObjectsEnabler::objectsToEnable));

    void UpdateCallback() override;
};

} // namespace bw
