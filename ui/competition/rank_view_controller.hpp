#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/time/routine.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/scroll_rect.hpp"
#include "sdk/model/competition_records.hpp"
#include "sdk/model/record_list.hpp"
#include "ui/competition/rank_entry.hpp"
#include "ui/competition/rank_top_panel.hpp"
#include "ui/competition/rarity_listener.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace bw {

class PanelVisibility;

// The ranking of the current rarity's live tournament levels, best first: the podium, the list and the
// player's pinned row. Every level has a cheap placeholder row of the template's height, so the list keeps
// its full height; only the rows of the visible window, plus one above and two below, are real rows, and
// rows come from and go back to the object pool as the window moves.
class RankViewController : public RarityListener {
public:
    static constexpr float SCROLL_TO_TOP_SEC = 0.5f;
    static constexpr float PRACTICE_RETURN_DELAY_SEC = 0.1f;

    engine::Ref<engine::GameObject> entryTemplate;
    engine::Ref<engine::GameObject> fakeEntryTemplate;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<RankEntry> playerEntry;
    engine::Ref<RankTopPanel> topPanel1;
    engine::Ref<RankTopPanel> topPanel2;
    engine::Ref<RankTopPanel> topPanel3;
    engine::Ref<engine::ScrollRect> scrollRect;
    float itemSpacing = 21.0f;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("entryTemplate", &RankViewController::entryTemplate),
                             engine::Setting("fakeEntryTemplate", &RankViewController::fakeEntryTemplate),
                             engine::Setting("content", &RankViewController::content),
                             engine::Setting("playerEntry", &RankViewController::playerEntry),
                             engine::Setting("topPanel1", &RankViewController::topPanel1),
                             engine::Setting("topPanel2", &RankViewController::topPanel2),
                             engine::Setting("topPanel3", &RankViewController::topPanel3),
                             engine::Setting("scrollRect", &RankViewController::scrollRect),
                             engine::Setting("itemSpacing", &RankViewController::itemSpacing));

    void OnRarityChanged(Rarity rarity) override;
    void OnEnableListener() override;

    // A failed answer (none) keeps the rows shown; any other answer replaces them all.
    void HandleScoreData(std::optional<RecordList<TournamentLevel>> scores);
    void HandleScores();
    void HandleNoScores();
    void SetBlankPlayerEntry();
    // The window update: exchanges rows only when the window's bounds have moved.
    void OnScrollValueChanged();

    void SpawnEntry(int i);
    void SpawnFakeEntry(int i);
    void DespawnEntry(int i);
    void DespawnFakeEntry(int i);
    void ClearSpawnedEntries();
    void ClearSpawnedFakeEntries();

    // Rows by list index: a row for each index that has one, none elsewhere.
    const std::vector<engine::Ref<engine::GameObject>>& spawnedEntries() const { return _spawnedEntries; }
    const std::vector<engine::Ref<engine::GameObject>>& spawnedFakeEntries() const {
        return _spawnedFakeEntries;
    }
    // The sorted list shown, best first.
    const std::vector<const TournamentLevel*>& currentScores() const { return _sortedScores; }
    int startIndex() const { return _startIndex; }
    int endIndex() const { return _endIndex; }
    int playerIndex() const { return _playerIndex; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Every row in `rows` back to the pool; the list keeps its length with none in it.
    static void ClearDictionary(std::vector<engine::Ref<engine::GameObject>>& rows);
    // Takes a row of `rowTemplate` from the pool for index i, placed at its index in the list.
    engine::GameObject* Spawn(const engine::Ref<engine::GameObject>& rowTemplate, int i);
    // Gives the row back to the pool and moves it behind every row of the list.
    static void Despawn(engine::Ref<engine::GameObject>& row);
    void UpdateWindow(int first, int last);
    void SetContentHeight();
    float ContentPosition() const;
    void ScrollToTop();
    engine::Routine ReturnToPlay();

    std::vector<engine::Ref<engine::GameObject>> _spawnedEntries;
    std::vector<engine::Ref<engine::GameObject>> _spawnedFakeEntries;
    // Shared, so the component copies as templates are: a copy is made before any list comes.
    std::shared_ptr<const RecordList<TournamentLevel>> _currentScores;
    std::vector<const TournamentLevel*> _sortedScores;
    engine::Ref<PanelVisibility> _canvasAnimator;
    engine::Ref<engine::RectTransform> _scrollRectTransform;
    engine::RoutineHandle _loadRoutine;
    Rarity _currentRarity = Rarity::Practice;
    float _itemHeight = 0.0f;
    float _viewportHeight = 0.0f;
    float _contentPos = 0.0f;
    int _entryCount = 0;
    int _startIndex = 0;
    int _endIndex = 0;
    int _lastStartIndex = -1;
    int _lastEndIndex = -1;
    int _playerIndex = -1;
};

} // namespace bw
