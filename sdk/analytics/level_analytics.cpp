/*
 * Counts entries into and exits from the gameplay state in the encrypted prefs and reports each to
 * the attribution SDK and to product analytics. Start subscribes the two handlers, which share
 * SendOnce for the first-run events.
 */
#include "sdk/analytics/level_analytics.hpp"

#include "flow/game_state.hpp"
#include "sdk/analytics/analytics_controller.hpp"
#include "sdk/analytics/attribution_events.hpp"
#include "sdk/analytics/attribution_wrapper.hpp"
#include "toolbox/encrypted_prefs.hpp"

namespace bw {

namespace {

// The first-run event and its attribution, once until the stored flag is cleared (at a sign-out).
void SendOnce(std::string_view flagKey, std::string_view token) {
    if (EncryptedPrefs::GetBool(flagKey)) {
        return;
    }
    AttributionWrapper::TrackEvent(token);
    // The flag's key doubles as the event's name, so renaming the key also renames the event and
    // makes it fire again.
    AnalyticsController::NewCustomEvent(std::string(flagKey));
    EncryptedPrefs::SetBool(flagKey, true);
}

} // namespace

void LevelAnalytics::Start() {
    if (GameStateSO* gameplay = GameState::Gameplay()) {
        gameplay->AddOnEnter(Action::Bind<&LevelAnalytics::OnLevelStarted>(this));
        gameplay->AddOnExit(Action::Bind<&LevelAnalytics::OnLevelCompleted>(this));
    }
}

void LevelAnalytics::OnLevelStarted() {
    EncryptedPrefs::SetInt(STARTED_LEVELS_KEY, EncryptedPrefs::GetInt(STARTED_LEVELS_KEY) + 1);
    AttributionWrapper::TrackEvent(AttributionEvents::LEVEL_STARTED);
    AnalyticsController::NewCustomEvent("startedLevel");
    SendOnce(STARTED_FIRST_LEVEL_KEY, AttributionEvents::FIRST_LEVEL_STARTED);
}

void LevelAnalytics::OnLevelCompleted() {
    const int finished = EncryptedPrefs::GetInt(FINISHED_LEVELS_KEY);
    EncryptedPrefs::SetInt(FINISHED_LEVELS_KEY, finished + 1);
    // Compares the count including this run: a stored 9 becomes 10 and sends "played10Levels",
    // while 11 sends no milestone. Equality keeps each milestone to one report as the counter
    // rises.
    switch (finished + 1) {
    case 100:
        AnalyticsController::Played100Levels();
        break;
    case 50:
        AnalyticsController::Played50Levels();
        break;
    case 10:
        AnalyticsController::Played10Levels();
        break;
    default:
        break;
    }
    AttributionWrapper::TrackEvent(AttributionEvents::LEVEL_COMPLETED);
    AnalyticsController::NewCustomEvent("completedLevel");
    SendOnce(COMPLETED_FIRST_LEVEL_KEY, AttributionEvents::FIRST_LEVEL_COMPLETED);
}

} // namespace bw
