#pragma once

#include "platform/engine/core/component.hpp"
#include "sdk/model/enums.hpp"
#include "sdk/model/mode_value.hpp"

namespace bw {

// The base of a component that follows the rarity mode: it hears every change while enabled and applies
// the current mode on its first frame. A mode announced twice is a refresh.
class RarityListener : public engine::Component {
public:
    virtual void OnStart() {}
    virtual void OnEnableListener() {}
    virtual void OnDisableListener() {}
    virtual void OnRarityChanged(Rarity rarity) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // The setting of the given mode, Practice's for any value that is not a mode.
    template <class T>
    static const T& ForRarity(Rarity rarity, const T& practice, const T& common, const T& limited,
                              const T& epic) {
        const T* chosen = ForMode(rarity, practice, common, limited, epic);
        return chosen != nullptr ? *chosen : practice;
    }
};

} // namespace bw
