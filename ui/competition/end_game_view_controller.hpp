#pragma once

#include "flow/loader.hpp"
#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/time/routine.hpp"
#include "platform/engine/tween/tween.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/text.hpp"
#include "ui/competition/end_game_score_controller.hpp"

namespace bw {

// The end screen: posts the score when it opens, waits for the answer at most five seconds, then pops in
// the buttons that lead on (a World Cup replay where one is affordable, the rankings, home or the brawl's
// results).
class EndGameViewController : public engine::Component {
public:
    static constexpr float POST_SCORE_TIMEOUT_SEC = 5.0f;
    static constexpr float LOADER_DELAY_SEC = 0.1f;
    static constexpr float POP_IN_SEC = 0.5f;
    static constexpr float SECONDARY_BUTTON_DELAY_SEC = 1.5f;

    engine::Ref<EndGameScoreController> scoreController;
    engine::Ref<engine::GameObject> tournamentTitleGo;
    engine::Ref<engine::GameObject> brawlTitleGo;
    engine::Ref<engine::GameObject> rankGo;
    engine::Ref<engine::Text> mainButtonText;
    engine::Ref<engine::Button> mainButton;
    engine::Ref<engine::Button> secondaryButton;
    engine::Ref<Loader> mainButtonLoader;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("scoreController", &EndGameViewController::scoreController),
                             engine::Setting("tournamentTitleGo", &EndGameViewController::tournamentTitleGo),
                             engine::Setting("brawlTitleGo", &EndGameViewController::brawlTitleGo),
                             engine::Setting("rankGo", &EndGameViewController::rankGo),
                             engine::Setting("mainButtonText", &EndGameViewController::mainButtonText),
                             engine::Setting("mainButton", &EndGameViewController::mainButton),
                             engine::Setting("secondaryButton", &EndGameViewController::secondaryButton),
                             engine::Setting("mainButtonLoader", &EndGameViewController::mainButtonLoader));

    void OnPostScoreResponse(bool success);
    engine::Routine OnPostScoreTimeOut();
    void MainButtonPopIn();
    void SecondaryButtonPopIn();
    void OnMainButtonClick();
    void OnSecondaryButtonClick();
    void DisableButtons();
    void SetViewForBrawl();
    void SetViewForSolo();
    void SetViewForTournament();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine ShowLoaderSoon();
    void SetView(bool rank, bool brawlTitle, bool tournamentTitle);
    static void PopIn(engine::Transform& button);

    bool _canTryAgain = false;
    // Set by a click until the screen opens again, so an answer that comes late cannot enable them again.
    bool _buttonsUsed = false;
    engine::Transform* _mainButtonTransform = nullptr;
    engine::Transform* _secondaryButtonTransform = nullptr;
    engine::Tween _secondaryPopIn;
};

} // namespace bw
