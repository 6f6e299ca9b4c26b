/*
 * Writes the score into a text component whenever a coin is collected. The number comes from
 * ScoreController and not from the event, so a new coin shows at once only if ScoreController's
 * handler ran first.
 */
#include "game/score_text_listener.hpp"

#include "game/breeze_way_shared.hpp"
#include "game/score_controller.hpp"

#include <string>

namespace bw {

using CoinHandler = Delegate<void(const CoinEventData&)>;

void ScoreTextListener::Awake() {
    _text = GetComponent<engine::Text>();
}

void ScoreTextListener::OnEnable() {
    ResetScore();
}

void ScoreTextListener::Start() {
    BreezeWayShared::OnCoinCollected.Add(CoinHandler::Bind<&ScoreTextListener::UpdateScore>(this));
    _subscribed = true;
    // Shows the score reached so far without waiting for a coin; the empty payload is ignored.
    UpdateScore(CoinEventData{});
}

void ScoreTextListener::OnDestroy() {
    if (_subscribed) {
        BreezeWayShared::OnCoinCollected.Remove(CoinHandler::Bind<&ScoreTextListener::UpdateScore>(this));
    }
}

void ScoreTextListener::UpdateScore(const CoinEventData&) {
    Show(std::to_string(ScoreController::Score));
}

void ScoreTextListener::ResetScore() {
    Show("0");
}

void ScoreTextListener::Show(const std::string& text) {
    if (_text) {
        _text->text = text;
    }
}

} // namespace bw
