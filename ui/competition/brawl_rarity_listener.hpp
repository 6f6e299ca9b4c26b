/*
 * Binds a pooled list of entries to the selected rarity. OnRarityChanged does the whole rebuild,
 * _brawlEntries holds what is on loan from the pool, and _scrollDelay holds the one pending
 * scroll.
 */
#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/tween/tween.hpp"
#include "platform/engine/ui/canvas_group.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "sdk/model/competition_records.hpp"
#include "ui/competition/rarity_listener.hpp"
#include "ui/scroll_rect_to_top.hpp"

#include <vector>

namespace bw {

// The lobby's brawl list: one pooled entry per brawl type of the current mode, in the catalogue's order.
// Only Limited and Epic have brawls; in the other modes the panel is invisible and cannot be touched.
class BrawlRarityListener : public RarityListener {
public:
    // Used for Limited; other rarities, Epic included, get PANEL_HEIGHT.
    static constexpr float LIMITED_PANEL_HEIGHT = 830.0f;
    static constexpr float PANEL_HEIGHT = 660.0f;
    // Counted from the end of a rebuild, and restarted by the next one.
    static constexpr float SCROLL_DELAY_SEC = 0.1f;
    static constexpr float SCROLL_SEC = 0.2f;

    engine::Ref<engine::RectTransform> brawlPanelRect;
    engine::Ref<engine::CanvasGroup> brawlPanelCG;
    engine::Ref<engine::Transform> brawlEntriesParent;
    // Serves as the object to spawn and as the source of each entry's local position and rotation.
    // If unset, no entries are made.
    engine::Ref<engine::GameObject> brawlEntryTemplate;
    engine::Ref<ScrollRectToTop> scrollRectToTop;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("brawlPanelRect", &BrawlRarityListener::brawlPanelRect),
                             engine::Setting("brawlPanelCG", &BrawlRarityListener::brawlPanelCG),
                             engine::Setting("brawlEntriesParent", &BrawlRarityListener::brawlEntriesParent),
                             engine::Setting("brawlEntryTemplate", &BrawlRarityListener::brawlEntryTemplate),
                             engine::Setting("scrollRectToTop", &BrawlRarityListener::scrollRectToTop));

    void OnEnableListener() override;
    void OnDisableListener() override;
    void OnRarityChanged(Rarity rarity) override;
    void OnBrawlTypesChanged(const std::vector<BrawlType>& brawlTypes);

    // Emptied and refilled by a rebuild, so iterators and element references do not outlast a
    // rarity change.
    const std::vector<engine::Ref<engine::GameObject>>& brawlEntries() const { return _brawlEntries; }

private:
    void ShowPanel(bool shown);
    void ReturnEntries();

    std::vector<engine::Ref<engine::GameObject>> _brawlEntries;
    // Kept so that the next rebuild can kill a scroll that has not fired yet.
    engine::Tween _scrollDelay;
};

} // namespace bw
