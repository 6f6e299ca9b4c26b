#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/time/routine.hpp"

#include <string>

namespace bw {

// A scene component that acts on one remote-config value once the analytics SDK has fresh values.
class RemoteConfigBase : public engine::Component {
public:
    std::string key;

    virtual void UpdateCallback() = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine RefreshWhenInitialized();
};

} // namespace bw
