/*
 * Rebuilds the lobby's brawl list from ZarvoGames::brawlTypes. Enabling the listener runs
 * OnRarityChanged with the current rarity, which sets the panel's visibility, returns the old
 * entries to the pool, spawns one for each matching type and schedules a scroll to the top.
 * _brawlEntries records what was spawned so that the next rebuild can give it back.
 */
#include "ui/competition/brawl_rarity_listener.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"
#include "sdk/competition/zarvo_games.hpp"
#include "sdk/competition/zarvo_rarity.hpp"
#include "sdk/model/record_form.hpp"
#include "services/pooling_system.hpp"
#include "ui/competition/brawl_entry.hpp"

namespace bw {

void BrawlRarityListener::OnEnableListener() {
    OnRarityChanged(ZarvoRarity::Current());
    ZarvoGames::OnBrawlTypesChanged.Add(
        ActionOf<const std::vector<BrawlType>&>::Bind<&BrawlRarityListener::OnBrawlTypesChanged>(this));
}

void BrawlRarityListener::OnDisableListener() {
    // Binds the same method and object as OnEnableListener; the two calls have to stay in step.
    ZarvoGames::OnBrawlTypesChanged.Remove(
        ActionOf<const std::vector<BrawlType>&>::Bind<&BrawlRarityListener::OnBrawlTypesChanged>(this));
}

void BrawlRarityListener::OnRarityChanged(Rarity rarity) {
    ShowPanel(rarity == Rarity::Limited || rarity == Rarity::Epic);
    // Without a catalogue the panel's visibility is already updated, but the entries stay as they
    // are.
    if (!ZarvoGames::brawlTypes) {
        return;
    }
    // Has to precede the loop, which numbers new entries from the size of the emptied list.
    ReturnEntries();
    if (brawlPanelRect) {
        brawlPanelRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                                  rarity == Rarity::Limited ? LIMITED_PANEL_HEIGHT
                                                                            : PANEL_HEIGHT);
    }
    if (brawlEntryTemplate) {
        for (const BrawlType& brawlType : *ZarvoGames::brawlTypes) {
            if (brawlType.Rarity != rarity) {
                continue;
            }
            engine::GameObject& entry = PoolingSystem::Spawn(*brawlEntryTemplate, brawlEntriesParent.get());
            // The pool places a copy at the world's origin; the list's layout moves it to its place.
            entry.transform().SetLocalPositionAndRotation(brawlEntryTemplate->transform().localPosition(),
                                                          brawlEntryTemplate->transform().localRotation());
            // A reused copy may still hold an old place among its siblings. Moving each one to the
            // end in turn makes the order follow the catalogue.
            entry.transform().SetAsLastSibling();
            // Entries are told apart by name, as a path to one of them names it.
            entry.name = "Entry " + std::to_string(_brawlEntries.size() + 1);
            if (auto* filled = entry.GetComponent<BrawlEntry>()) {
                filled->SetBrawlType(&brawlType);
            }
            _brawlEntries.emplace_back(&entry);
        }
    }
    // A rebuild within the delay replaces the waiting scroll, so quick mode changes lead to one
    // scroll rather than several.
    _scrollDelay.Kill();
    _scrollDelay = engine::DOVirtual::DelayedCall(SCROLL_DELAY_SEC, [this] {
                       if (scrollRectToTop) {
                           scrollRectToTop->AnimToTop(SCROLL_SEC);
                       }
                   }).SetLink(*this);
}

// The list follows the catalogue at its next rebuild (an enable or a mode change), not while it is shown.
void BrawlRarityListener::OnBrawlTypesChanged(const std::vector<BrawlType>& brawlTypes) {
    const Rarity current = ZarvoRarity::Current();
    for (const BrawlType& brawlType : brawlTypes) {
        if (brawlType.Rarity == current) {
            engine::Log::Message(ToString(brawlType), &gameObject());
        }
    }
}

// Works through the canvas group alone, so the panel's object stays active while invisible.
void BrawlRarityListener::ShowPanel(bool shown) {
    if (brawlPanelCG) {
        brawlPanelCG->alpha = shown ? 1.0f : 0.0f;
        brawlPanelCG->interactable = shown;
        brawlPanelCG->blocksRaycasts = shown;
    }
}

void BrawlRarityListener::ReturnEntries() {
    for (const engine::Ref<engine::GameObject>& entry : _brawlEntries) {
        PoolingSystem::Despawn(entry.get());
    }
    // Returned copies may be handed out again by the pool, so no reference to them is kept; a
    // second despawn could hit an entry in use elsewhere.
    _brawlEntries.clear();
}

} // namespace bw
