/*
 * Declares a label that finds its text component in Awake and redraws it on coin events.
 */
#pragma once

#include "flow/coin_event_data.hpp"
#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/ui/text.hpp"

namespace bw {

// The in-game score label.
class ScoreTextListener : public engine::Component {
public:
    void UpdateScore(const CoinEventData& data);
    void ResetScore();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Show(const std::string& text);

    engine::Ref<engine::Text> _text;
    // Set once Start has added the handler, so that OnDestroy removes only what was added.
    bool _subscribed = false;
};

} // namespace bw
