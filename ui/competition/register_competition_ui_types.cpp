/*
 * Enters the competition screens' component classes in the engine's registry, in one unconditional
 * run of calls. Each call pairs a C++ type, given as the template argument, with the text name it
 * is registered under, and here the two are spelled alike. A new component of this folder needs
 * both its header above and a call in the function below.
 */
#include "ui/competition/register_competition_ui_types.hpp"

#include "platform/engine/core/settings_table.hpp"
#include "ui/competition/brawl_details_popup.hpp"
#include "ui/competition/brawl_entry.hpp"
#include "ui/competition/brawl_rarity_listener.hpp"
#include "ui/competition/brawl_results_controller.hpp"
#include "ui/competition/button_mode_change.hpp"
#include "ui/competition/compete_play_solo_button_enabler.hpp"
#include "ui/competition/daily_reward_controller.hpp"
#include "ui/competition/end_game_score_controller.hpp"
#include "ui/competition/end_game_view_controller.hpp"
#include "ui/competition/play_button_controller.hpp"
#include "ui/competition/rank_continue_button.hpp"
#include "ui/competition/rank_entry.hpp"
#include "ui/competition/rank_top_panel.hpp"
#include "ui/competition/rank_view_controller.hpp"
#include "ui/competition/score_new_record_controller.hpp"
#include "ui/competition/score_text_controller.hpp"
#include "ui/competition/sprite_rarity_listener.hpp"
#include "ui/competition/text_rarity_listener.hpp"
#include "ui/competition/ui_use_life_alert_text.hpp"
#include "ui/competition/ui_world_cup_background_image.hpp"
#include "ui/competition/ui_world_cup_main_button.hpp"
#include "ui/competition/vcam_switch_target.hpp"
#include "ui/competition/world_cup_reward_text.hpp"
#include "ui/competition/world_cup_status_label.hpp"
#include "ui/competition/world_cup_timer.hpp"

namespace bw {

void RegisterCompetitionUiTypes() {
    // The name is a plain string that the compiler does not check against the type. Renaming a
    // class therefore leaves its registered name as it was, and a slip in the text still builds.
    engine::RegisterComponent<SpriteRarityListener>("SpriteRarityListener");
    // RarityListener itself has no entry: its OnRarityChanged is pure virtual, so no object of it
    // can be made, only of its concrete subclasses.
    engine::RegisterComponent<TextRarityListener>("TextRarityListener");
    engine::RegisterComponent<UIUseLifeAlertText>("UIUseLifeAlertText");
    engine::RegisterComponent<ButtonModeChange>("ButtonModeChange");
    engine::RegisterComponent<VCamSwitchTarget>("VCamSwitchTarget");
    engine::RegisterComponent<DailyRewardController>("DailyRewardController");
    engine::RegisterComponent<BrawlRarityListener>("BrawlRarityListener");
    engine::RegisterComponent<BrawlEntry>("BrawlEntry");
    engine::RegisterComponent<BrawlDetailsPopup>("BrawlDetailsPopup");
    engine::RegisterComponent<BrawlResultsController>("BrawlResultsController");
    // This component and ScoreNewRecordController derive straight from the engine's Component and
    // follow no mode, so the list is not confined to rarity listeners.
    engine::RegisterComponent<ScoreTextController>("ScoreTextController");
    engine::RegisterComponent<ScoreNewRecordController>("ScoreNewRecordController");
    engine::RegisterComponent<EndGameScoreController>("EndGameScoreController");
    engine::RegisterComponent<EndGameViewController>("EndGameViewController");
    engine::RegisterComponent<RankEntry>("RankEntry");
    engine::RegisterComponent<RankTopPanel>("RankTopPanel");
    engine::RegisterComponent<RankContinueButton>("RankContinueButton");
    engine::RegisterComponent<PlayButtonController>("PlayButtonController");
    engine::RegisterComponent<UIWorldCupMainButton>("UIWorldCupMainButton");
    engine::RegisterComponent<UIWorldCupBackgroundImage>("UIWorldCupBackgroundImage");
    engine::RegisterComponent<WorldCupTimer>("WorldCupTimer");
    engine::RegisterComponent<WorldCupStatusLabel>("WorldCupStatusLabel");
    engine::RegisterComponent<WorldCupRewardText>("WorldCupRewardText");
    engine::RegisterComponent<CompetePlaySoloButtonEnabler>("CompetePlaySoloButtonEnabler");
    // Its settings refer to a RankEntry and three RankTopPanel components, so the ranking relies
    // on those two registrations above as well.
    engine::RegisterComponent<RankViewController>("RankViewController");
}

} // namespace bw
