/*
 * Keeps a dot and a caption in step with whether a game week is live. Enabling subscribes to the
 * week-change event and draws once straight away; disabling unsubscribes. Both the event and the
 * first draw end in the same redraw, which asks ZarvoGames afresh.
 */
#include "ui/competition/world_cup_status_label.hpp"

#include "sdk/competition/zarvo_games.hpp"

namespace bw {

void WorldCupStatusLabel::OnEnable() {
    ZarvoGames::OnGameWeekChanged.Add(
        ActionOf<const GameWeek*>::Bind<&WorldCupStatusLabel::OnGameWeekChanged>(this));
    ShowState();
}

void WorldCupStatusLabel::OnDisable() {
    ZarvoGames::OnGameWeekChanged.Remove(
        ActionOf<const GameWeek*>::Bind<&WorldCupStatusLabel::OnGameWeekChanged>(this));
}

// Whether the week is live is ZarvoGames' to say, whatever week the event carries.
void WorldCupStatusLabel::OnGameWeekChanged(const GameWeek* /*gameWeek*/) {
    ShowState();
}

void WorldCupStatusLabel::ShowState() {
    const bool live = ZarvoGames::IsGameWeekLive();
    const engine::Color& color = live ? onColor : offColor;
    // Dot and text are each optional; one left unset does not stop the other from updating.
    if (statusDotImage) {
        statusDotImage->color = color;
    }
    if (statusText) {
        statusText->color = color;
        statusText->text = std::string(live ? ONLINE_TEXT : OFFLINE_TEXT);
    }
}

} // namespace bw
