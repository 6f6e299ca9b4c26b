#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/ui/text.hpp"
#include "sdk/model/enums.hpp"

namespace bw {

// Tells the player that a Limited or Epic play uses one life. It keeps following the mode while disabled,
// from its first frame to its end; Practice and Common leave the label as it was.
class UIUseLifeAlertText : public engine::Component {
public:
    void OnChangeRarity(Rarity r);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Text* Label();

    engine::Text* _text = nullptr;
    bool _subscribed = false;
};

} // namespace bw
