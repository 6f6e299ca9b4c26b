/*
 * Runs the screen after a run: enabling it hides the buttons, starts the wait, posts the score and
 * sets the view for the level type. The buttons come in through OnPostScoreResponse, which the
 * score's answer, the timeout and, for a solo run, OnEnable itself can call, so it may run more
 * than once for a single run. It decides whether a replay is offered, and the label and the click
 * handlers follow that stored decision. _buttonsUsed keeps a late answer from reviving buttons
 * after a click.
 */
#include "ui/competition/end_game_view_controller.hpp"

#include "flow/game_state.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/core/transform.hpp"
#include "platform/engine/time/waits.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "sdk/api/api_games.hpp"
#include "sdk/competition/zarvo_games.hpp"

namespace bw {

// Every try of the level patch ends while the screen still waits for it.
static_assert(APIGames::PATCH_LEVEL_RETRY.WorstCaseSec() + 0.1f <
              EndGameViewController::POST_SCORE_TIMEOUT_SEC);

// The listeners go on once here and come off in OnDestroy, so disabling and enabling the screen
// does not double them. Each transform is stored only if its button is set, and later code relies
// on that pairing.
void EndGameViewController::Awake() {
    if (mainButton) {
        _mainButtonTransform = &mainButton->transform();
        mainButton->onClick.AddListener([this] { OnMainButtonClick(); }, this);
    }
    if (secondaryButton) {
        _secondaryButtonTransform = &secondaryButton->transform();
        secondaryButton->onClick.AddListener([this] { OnSecondaryButtonClick(); }, this);
    }
}

void EndGameViewController::OnDestroy() {
    for (const engine::Ref<engine::Button>& button : {mainButton, secondaryButton}) {
        if (button) {
            button->onClick.RemoveListeners(this);
        }
    }
}

void EndGameViewController::OnEnable() {
    _buttonsUsed = false;
    if (_mainButtonTransform != nullptr) {
        // A tween left from the last time would go on scaling the button, so it is killed before
        // the scale is set to zero.
        engine::DOKill(*_mainButtonTransform);
        _mainButtonTransform->SetLocalScale(engine::Vector3::zero());
    }
    if (secondaryButton) {
        secondaryButton->gameObject().SetActive(false);
    }
    const LevelType levelType = ZarvoGames::CurrentLevelType();
    // The wait starts before the post, so an answer given at once (no level to post) ends it too.
    if (levelType != LevelType::Solo) {
        // Both coroutines are stopped by the first call of OnPostScoreResponse.
        StartCoroutine(ShowLoaderSoon());
        StartCoroutine(OnPostScoreTimeOut());
    }
    if (scoreController) {
        scoreController->PostScore([alive = engine::Ref<EndGameViewController>(this)](bool success) {
            if (alive) {
                alive->OnPostScoreResponse(success);
            }
        });
    }
    // A solo run's buttons come at once; the answer, when it comes, pops them in again.
    if (levelType == LevelType::Solo) {
        OnPostScoreResponse(false);
    }
    switch (levelType) {
    case LevelType::Brawl:
        SetViewForBrawl();
        break;
    case LevelType::Solo:
        SetViewForSolo();
        break;
    case LevelType::Tournament:
        SetViewForTournament();
        break;
    }
}

void EndGameViewController::OnDisable() {
    // A pop-in still waiting for its delay is dropped, so it does not fire once the screen is
    // closed.
    _secondaryPopIn.Kill();
}

engine::Routine EndGameViewController::ShowLoaderSoon() {
    // An answer that comes within this delay stops the coroutine, and the loader is not shown at
    // all.
    co_await engine::WaitForSecondsRealtime{LOADER_DELAY_SEC};
    if (mainButtonLoader) {
        mainButtonLoader->Show();
    }
}

engine::Routine EndGameViewController::OnPostScoreTimeOut() {
    co_await engine::WaitForSeconds{POST_SCORE_TIMEOUT_SEC};
    engine::Log::Warning("Post score timed out", this);
    // The call stops all coroutines of this component, this one included, so it has to stay the
    // last step.
    OnPostScoreResponse(false);
}

// The result is not read: a posted score, a failed one and a timeout all lead on to the buttons.
void EndGameViewController::OnPostScoreResponse(bool /*success*/) {
    if (mainButtonLoader) {
        mainButtonLoader->Hide();
    }
    // Balances shown on the next screens include what this run earned or cost.
    ZarvoUser::Instance().RefreshLocalUser({});
    // Without this the loader could still appear after Hide, and the timeout would fire after an
    // answer had come.
    StopAllCoroutines();
    // Stored so that the label, the second button and the click agree, even if CanPlayTournament
    // would answer differently by the time of the click.
    _canTryAgain = ZarvoGames::CurrentLevelType() == LevelType::Tournament && ZarvoGames::CanPlayTournament();
    MainButtonPopIn();
}

void EndGameViewController::MainButtonPopIn() {
    if (!mainButton) {
        return;
    }
    // A response that comes after a click must not make the button clickable again.
    mainButton->interactable = !_buttonsUsed;
    PopIn(*_mainButtonTransform);
    const bool replay = ZarvoGames::CurrentLevelType() == LevelType::Tournament && _canTryAgain;
    if (mainButtonText) {
        mainButtonText->text = replay ? "REPLAY" : "CONTINUE";
    }
    if (replay) {
        SecondaryButtonPopIn();
    } else if (secondaryButton) {
        secondaryButton->gameObject().SetActive(false);
    }
}

void EndGameViewController::SecondaryButtonPopIn() {
    if (!secondaryButton) {
        return;
    }
    secondaryButton->gameObject().SetActive(true);
    secondaryButton->interactable = false;
    engine::DOKill(*_secondaryButtonTransform);
    _secondaryButtonTransform->SetLocalScale(engine::Vector3::zero());
    // A second response within the delay would otherwise leave two delayed calls waiting.
    _secondaryPopIn.Kill();
    _secondaryPopIn = engine::DOVirtual::DelayedCall(SECONDARY_BUTTON_DELAY_SEC, [this] {
                          // Read when the delay ends, so a click on the main button during the
                          // wait keeps this one blocked.
                          secondaryButton->interactable = !_buttonsUsed;
                          PopIn(*_secondaryButtonTransform);
                      }).SetLink(*this);
}

// Grows from whatever scale the button has now; a caller that wants the full entrance sets the
// scale to zero first.
void EndGameViewController::PopIn(engine::Transform& button) {
    engine::DOKill(button);
    engine::DOScale(button, 1.0f, POP_IN_SEC).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

void EndGameViewController::OnMainButtonClick() {
    // Comes before the state change, so a second press on either button cannot start another one.
    DisableButtons();
    switch (ZarvoGames::CurrentLevelType()) {
    case LevelType::Tournament:
        // When the main button replays, the way to the ranks is on the secondary button instead.
        if (_canTryAgain) {
            ZarvoGames::StartTournamentLevel();
        } else {
            GameState::SetState(GameState::ZarvoRank());
        }
        return;
    case LevelType::Solo:
        GameState::SetState(GameState::ZarvoPlay());
        return;
    case LevelType::Brawl:
        GameState::SetState(GameState::ZarvoBrawlResults());
        return;
    }
}

void EndGameViewController::OnSecondaryButtonClick() {
    DisableButtons();
    GameState::SetState(GameState::ZarvoRank());
}

void EndGameViewController::DisableButtons() {
    _buttonsUsed = true;
    for (const engine::Ref<engine::Button>& button : {mainButton, secondaryButton}) {
        if (button) {
            button->interactable = false;
        }
    }
}

void EndGameViewController::SetViewForBrawl() {
    SetView(false, true, false);
}

void EndGameViewController::SetViewForSolo() {
    SetView(false, false, false);
}

void EndGameViewController::SetViewForTournament() {
    SetView(true, false, true);
}

// Sets all three objects on each call, hidden ones too, so nothing stays visible from a run of
// another level type.
void EndGameViewController::SetView(bool rank, bool brawlTitle, bool tournamentTitle) {
    const std::pair<const engine::Ref<engine::GameObject>&, bool> views[] = {
        {rankGo, rank}, {brawlTitleGo, brawlTitle}, {tournamentTitleGo, tournamentTitle}};
    for (const auto& [object, shown] : views) {
        if (object) {
            object->SetActive(shown);
        }
    }
}

} // namespace bw
