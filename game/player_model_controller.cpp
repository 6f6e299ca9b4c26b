/*
 * Swaps the visible rider model when the rarity changes, a level starts or the game returns home,
 * and turns the holder between its two poses. Each of these paths goes through ChangeMode, which
 * hides the old model, shows the new one and renews the cached animator. The turn is a tween held
 * in `_turn`, which has to be killed before anything else sets the rotation.
 */
#include "game/player_model_controller.hpp"

#include "flow/zarvo_game_manager.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"
#include "sdk/competition/zarvo_rarity_manager.hpp"

#include <string>

namespace bw {
namespace {
// ChangeMode is overloaded, so the cast picks the version that takes only the rarity, the one the
// event's signature fits.
constexpr auto ON_RARITY_CHANGED =
    static_cast<void (PlayerModelController::*)(Rarity)>(&PlayerModelController::ChangeMode);

std::string ModeName(Rarity mode) {
    const std::string_view name = MemberName(mode);
    // A value without a member name is logged as its number.
    return name.empty() ? std::to_string(static_cast<int>(mode)) : std::string(name);
}
} // namespace

void PlayerModelController::Awake() {
    // Gives the first ChangeMode a model to hide, and CurrentAC one to search before that.
    _currentModel = practiceModel;
    // The pose between runs, turned back toward the track at level start.
    _initialYRotation = transform().localEulerAngles().y;
}

void PlayerModelController::OnEnable() {
    ZarvoRarityManager::OnRarityChanged.Add(Delegate<void(Rarity)>::Bind<ON_RARITY_CHANGED>(this));
    ZarvoGameManager::OnReturnToHome.Add(Action::Bind<&PlayerModelController::OnReset>(this));
    ZarvoGameManager::OnLevelStart.Add(Action::Bind<&PlayerModelController::OnLevelStart>(this));
}

void PlayerModelController::OnDisable() {
    ZarvoRarityManager::OnRarityChanged.Remove(Delegate<void(Rarity)>::Bind<ON_RARITY_CHANGED>(this));
    ZarvoGameManager::OnReturnToHome.Remove(Action::Bind<&PlayerModelController::OnReset>(this));
    ZarvoGameManager::OnLevelStart.Remove(Action::Bind<&PlayerModelController::OnLevelStart>(this));
    _turn.Kill();
}

void PlayerModelController::Start() {
    OnReset();
}

engine::Animator* PlayerModelController::CurrentAC() {
    if (!_currentAC && _currentModel) {
        _currentAC = _currentModel->GetComponentInChildren<engine::Animator>(true);
    }
    return _currentAC.get();
}

void PlayerModelController::ChangeMode(Rarity mode) {
    ChangeMode(mode, false);
}

void PlayerModelController::ChangeMode(Rarity mode, bool isInGame) {
    engine::GameObject* model = ModelFor(mode, isInGame);
    // Hiding comes before showing, since both may be the same object, as with Practice; the other
    // order would leave it hidden.
    if (_currentModel) {
        _currentModel->SetActive(false);
    }
    // The old model is hidden by now but remains the current one, and no other takes its place.
    if (model == nullptr) {
        engine::Log::Error("PlayerModelController: no model for mode " + ModeName(mode), this);
        return;
    }
    model->SetActive(true);
    _currentModel = model;
    // Replaced together with the model; otherwise CurrentAC would go on returning the animator of
    // the hidden one.
    _currentAC = model->GetComponentInChildren<engine::Animator>(true);
}

void PlayerModelController::OnReset() {
    // A turn still running would overwrite the rotation set below on its next step.
    _turn.Kill();
    ChangeMode(ZarvoRarityManager::CurrentRarity(), false);
    SetYRotation(_initialYRotation);
}

void PlayerModelController::OnLevelStart() {
    ChangeMode(ZarvoRarityManager::CurrentRarity(), true);
    _turn.Kill();
    // The turn is linear: from 180 degrees it passes 90 after 0.125 s and ends at 0 after 0.25 s.
    _turn = engine::DOVirtual::Float(_initialYRotation, 0.0f, TURN_DURATION_SEC,
                                     [this](float yDeg) { SetYRotation(yDeg); })
                .SetEase(engine::Ease::Linear)
                .SetLink(gameObject());
}

engine::GameObject* PlayerModelController::ModelFor(Rarity mode, bool isInGame) const {
    switch (mode) {
    case Rarity::Practice:
        return practiceModel.get();
    case Rarity::Common:
        return (isInGame ? commonLowModel : commonHighModel).get();
    case Rarity::Limited:
        return (isInGame ? limitedLowModel : limitedHighModel).get();
    case Rarity::Epic:
        return (isInGame ? epicLowModel : epicHighModel).get();
    }
    // Reached for a value outside the four modes; ChangeMode logs it as an error.
    return nullptr;
}

void PlayerModelController::SetYRotation(float yDeg) {
    transform().SetLocalEulerAngles({0.0f, yDeg, 0.0f});
}

} // namespace bw
