#pragma once

#include "platform/engine/core/component.hpp"

namespace bw {

class IZarvoGameplay {
public:
    virtual ~IZarvoGameplay() = default;
    virtual void OnStartLevel() = 0;
    virtual void OnEndLevel() = 0;
    virtual void OnReturnToHome() = 0;
};

// A component that follows the level moments while it is enabled; subclasses override what they need.
class ZarvoGameplay : public engine::Component, public IZarvoGameplay {
public:
    void OnStartLevel() override {}
    void OnEndLevel() override {}
    void OnReturnToHome() override {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace bw
