/*
 * Shows a mode's ranking as a podium, a pinned row for the player and a scrolling list that holds
 * real rows only around the visible part. A change of mode requests the levels; the answer returns
 * the old rows to the pool, sorts the scores and gives each index a placeholder, and scrolling
 * then swaps placeholders for real rows and back. _spawnedEntries and _spawnedFakeEntries share
 * the indices of _sortedScores, and an index has a row in at most one of them. Old rows must be
 * despawned before those vectors are refilled, or the references to them would be lost.
 */
#include "ui/competition/rank_view_controller.hpp"

#include "flow/game_state.hpp"
#include "flow/panel_visibility.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/time/waits.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "sdk/api/api_games.hpp"
#include "sdk/competition/zarvo_rarity.hpp"
#include "services/pooling_system.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace bw {

void RankViewController::Awake() {
    _canvasAnimator = GetComponent<PanelVisibility>();
    if (scrollRect) {
        _scrollRectTransform = scrollRect->GetComponent<engine::RectTransform>();
        scrollRect->onValueChanged.AddListener([this](engine::Vector2) { OnScrollValueChanged(); }, this);
    }
    if (_scrollRectTransform) {
        _viewportHeight = _scrollRectTransform->rect().height;
    }
    const auto* row = entryTemplate ? entryTemplate->GetComponent<engine::RectTransform>() : nullptr;
    // The distance from one row's top to the next, used for the content height, the row positions
    // and the window. Without a template or spacing it is 0, and OnScrollValueChanged then does
    // nothing.
    _itemHeight = (row != nullptr ? row->rect().height : 0.0f) + itemSpacing;
}

void RankViewController::OnDestroy() {
    if (scrollRect) {
        // The listener captures this, so it must not outlive the controller.
        scrollRect->onValueChanged.RemoveListeners(this);
    }
}

void RankViewController::OnEnableListener() {
    if (_canvasAnimator && _canvasAnimator->IsHidden()) {
        return;
    }
    const GameStateSO* state = GameState::CurrentState();
    // Practice is accepted in the play and initial states, where the ranking loads as usual; in
    // any other state the view goes back to play after a delay.
    if (ZarvoRarity::Current() == Rarity::Practice && state != GameState::ZarvoPlay() &&
        state != GameState::Initial()) {
        engine::Log::Warning("Practice mode is not possible in rank view. Returning to play view.", this);
        StartCoroutine(ReturnToPlay());
        return;
    }
    OnRarityChanged(ZarvoRarity::Current());
}

engine::Routine RankViewController::ReturnToPlay() {
    // Realtime waiting goes on even when the game's time scale is zero.
    co_await engine::WaitForSecondsRealtime{PRACTICE_RETURN_DELAY_SEC};
    GameState::SetState(GameState::ZarvoPlay());
}

void RankViewController::OnRarityChanged(Rarity rarity) {
    _currentRarity = rarity;
    // Only the latest request is answered: an earlier one, for another mode, must not replace its list.
    StopCoroutine(_loadRoutine);
    _loadRoutine = {};
    _loadRoutine =
        StartCoroutine(APIGames::GetLevels(rarity, [this](std::optional<RecordList<TournamentLevel>> scores) {
            HandleScoreData(std::move(scores));
        }));
}

void RankViewController::HandleScoreData(std::optional<RecordList<TournamentLevel>> scores) {
    // A failed request leaves the list shown before untouched.
    if (!scores) {
        engine::Log::Warning("Failed to get levels.", this);
        return;
    }
    // Owns the records that _sortedScores points into. From here until the sorted list is cleared
    // or rebuilt its pointers are stale, so the clearing calls in between may touch rows only.
    _currentScores = std::make_shared<const RecordList<TournamentLevel>>(std::move(*scores));
    ClearSpawnedEntries();
    ClearSpawnedFakeEntries();
    if (_currentScores->Empty()) {
        HandleNoScores();
    } else {
        HandleScores();
    }
}

// One row's height below the last row, and an empty list no taller than that.
void RankViewController::SetContentHeight() {
    if (content) {
        // Three rows at a distance of 120 give a height of 480, and an empty list gives 120.
        content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                           _itemHeight * static_cast<float>(_entryCount + 1));
    }
}

void RankViewController::HandleNoScores() {
    engine::Log::Warning("No scores returned from backend.", this);
    // A zero count also keeps later scroll events from indexing the emptied vectors, since
    // UpdateWindow's range ends at _entryCount.
    _entryCount = 0;
    _playerIndex = -1;
    _sortedScores.clear();
    _spawnedEntries.clear();
    _spawnedFakeEntries.clear();
    SetContentHeight();
    SetBlankPlayerEntry();
    for (const engine::Ref<RankTopPanel>& panel : {topPanel1, topPanel2, topPanel3}) {
        if (panel) {
            panel->SetData(_currentRarity, nullptr, 0, true);
        }
    }
}

void RankViewController::HandleScores() {
    _entryCount = static_cast<int>(_currentScores->Size());
    engine::Log::Message("Got " + std::to_string(_entryCount) + " scores.", this);
    SetContentHeight();
    _playerIndex = -1;
    _sortedScores = _currentScores->SortedBy(&TournamentLevel::Score, std::greater<>{});
    _spawnedEntries.assign(_sortedScores.size(), {});
    _spawnedFakeEntries.assign(_sortedScores.size(), {});
    const std::optional<std::string> username = ZarvoUser::Username();
    const engine::Ref<RankTopPanel> podium[] = {topPanel1, topPanel2, topPanel3};
    for (int i = 0; i < _entryCount; ++i) {
        const TournamentLevel& level = *_sortedScores[i];
        const bool isPlayer =
            username && level.User && level.User->Username && *level.User->Username == *username;
        // The player is recognised by username. Signed out, there is no name to match and
        // _playerIndex stays -1.
        if (isPlayer) {
            _playerIndex = i;
        }
        if (i < 3 && podium[i]) {
            podium[i]->SetData(_currentRarity, &level, i, isPlayer);
        }
        // Every index starts with a placeholder, which OnScrollValueChanged relies on when it
        // skips indices outside its windows.
        SpawnFakeEntry(i);
    }
    // With two scores the third panel shows "Unknown" and score 0 instead of a level from the
    // previous list.
    for (int i = _entryCount; i < 3; ++i) {
        if (podium[i]) {
            podium[i]->SetData(_currentRarity, nullptr, 0, true);
        }
    }
    // The pinned row is filled before the list's own row of the player: both store the rank as the last
    // one, and the improvement is celebrated on the pinned row, which always shows.
    if (_playerIndex == -1) {
        engine::Log::Warning("Player not found in score info.", this);
        SetBlankPlayerEntry();
    } else if (playerEntry) {
        // With 5 stored and the player now at index 2, this row shows "+3" and stores 2; the
        // list's own row then compares 2 with 2 and shows no alert.
        playerEntry->SetRankEntry(_currentRarity, _sortedScores[_playerIndex], _playerIndex, true);
    }
    // Forgets the old window. Otherwise an unchanged range would return early in
    // OnScrollValueChanged and leave the new list with placeholders alone.
    _lastStartIndex = -1;
    OnScrollValueChanged();
    ScrollToTop();
}

void RankViewController::SetBlankPlayerEntry() {
    if (!playerEntry) {
        return;
    }
    TournamentLevel blank;
    blank.Type = LevelType::Tournament;
    blank.Score = 0;
    blank.Position = -1;
    blank.Id = "1234567890";
    if (const User* user = ZarvoUser::GetUser()) {
        blank.User = *user;
    }
    // The row reads the level during this call and keeps no pointer to it, so a local record is
    // enough.
    playerEntry->SetRankEntry(_currentRarity, &blank, -1, true);
}

void RankViewController::ScrollToTop() {
    engine::ScrollRect* view = scrollRect.get();
    if (view == nullptr) {
        return;
    }
    // Ends a scroll still running on this view, so that two tweens don't pull at the same
    // position. SetTarget below is what lets this call find the tween.
    engine::DOKill(view);
    engine::DOTween::To([view] { return view->verticalNormalizedPosition(); },
                        [view](float position) { view->SetVerticalNormalizedPosition(position); }, 1.0f,
                        SCROLL_TO_TOP_SEC)
        .SetTarget(view)
        .SetLink(*view)
        .SetUpdate(true);
}

// How far the content's top edge has moved above the top of the rectangle it scrolls in.
float RankViewController::ContentPosition() const {
    const engine::RectTransform* view = content ? content->parentRect() : nullptr;
    if (view == nullptr) {
        return 0.0f;
    }
    // Comparing top edges makes the result independent of the pivots. With the view's top at 250
    // and the content's at 300, the list has scrolled by 50.
    return content->transform().localPosition().y + content->rect().yMax() - view->rect().yMax();
}

void RankViewController::OnScrollValueChanged() {
    if (_itemHeight <= 0.0f) {
        return;
    }
    if (_scrollRectTransform) {
        _viewportHeight = _scrollRectTransform->rect().height;
    }
    _contentPos = ContentPosition();
    // std::clamp needs its lower bound not to exceed the upper, and an empty list would otherwise
    // give -1.
    const int last = std::max(_entryCount - 1, 0);
    // For rows 100 apart, a viewport of 500 and position 250, the start is 2 - 1 = 1 and the end 8
    // + 2 = 10. Rows 1 to 9 become real although 2 to 7 are visible, which leaves a margin on both
    // sides. The end is exclusive.
    _startIndex = std::clamp(static_cast<int>(std::floor(_contentPos / _itemHeight)) - 1, 0, last);
    _endIndex = std::clamp(static_cast<int>(std::ceil((_contentPos + _viewportHeight) / _itemHeight)) + 2, 0,
                           _entryCount);
    if (_startIndex == _lastStartIndex && _endIndex == _lastEndIndex) {
        return;
    }
    // Outside the previous window every index already has its placeholder and no real row, so only the
    // indices of the two windows can change.
    const bool hadWindow = _lastStartIndex >= 0;
    const int first = hadWindow ? std::min(_startIndex, _lastStartIndex) : _startIndex;
    const int end = hadWindow ? std::max(_endIndex, _lastEndIndex) : _endIndex;
    _lastStartIndex = _startIndex;
    _lastEndIndex = _endIndex;
    // The previous window may come from a longer list, so its end is cut to the current count
    // before it is used as an index.
    UpdateWindow(first, std::min(end, _entryCount));
}

void RankViewController::UpdateWindow(int first, int last) {
    for (int i = first; i < last; ++i) {
        // The old row is returned before its replacement is taken, so the two kinds don't overlap
        // at an index, and the checks leave slots that are already right alone.
        if (i < _startIndex || i >= _endIndex) {
            if (_spawnedEntries[i]) {
                DespawnEntry(i);
            }
            if (!_spawnedFakeEntries[i]) {
                SpawnFakeEntry(i);
            }
        } else {
            if (_spawnedFakeEntries[i]) {
                DespawnFakeEntry(i);
            }
            if (!_spawnedEntries[i]) {
                SpawnEntry(i);
            }
        }
    }
}

engine::GameObject* RankViewController::Spawn(const engine::Ref<engine::GameObject>& rowTemplate, int i) {
    if (!rowTemplate || !content) {
        return nullptr;
    }
    engine::GameObject& row = PoolingSystem::Spawn(*rowTemplate, &content->transform());
    row.transform().SetSiblingIndex(i);
    // The pool puts the row at the world's origin; a row stands where the template's first row would, one
    // row height per index further down.
    const auto* placement = rowTemplate->GetComponent<engine::RectTransform>();
    if (auto* rect = row.GetComponent<engine::RectTransform>(); rect != nullptr && placement != nullptr) {
        // With the template at -60 and rows 120 apart, index 3 lands at -60 - 360 = -420.
        rect->SetAnchoredPosition(placement->anchoredPosition() -
                                  engine::Vector2(0.0f, _itemHeight * static_cast<float>(i)));
    }
    return &row;
}

void RankViewController::SpawnEntry(int i) {
    engine::GameObject* row = Spawn(entryTemplate, i);
    if (row == nullptr) {
        return;
    }
    row->name = "Row " + std::to_string(i + 1);
    // Stored before the component is looked up, so the row can be despawned later even if it has
    // no RankEntry.
    _spawnedEntries[i] = row;
    if (auto* entry = row->GetComponent<RankEntry>()) {
        entry->SetRankEntry(_currentRarity, _sortedScores[i], i, i == _playerIndex);
    }
}

void RankViewController::SpawnFakeEntry(int i) {
    _spawnedFakeEntries[i] = Spawn(fakeEntryTemplate, i);
}

// Takes the slot itself by reference and empties it, because UpdateWindow reads an empty slot as a
// row still to be spawned.
void RankViewController::Despawn(engine::Ref<engine::GameObject>& row) {
    if (engine::GameObject* object = row.get()) {
        PoolingSystem::Despawn(object);
        object->transform().SetAsLastSibling();
    }
    row = nullptr;
}

void RankViewController::DespawnEntry(int i) {
    Despawn(_spawnedEntries[i]);
}

void RankViewController::DespawnFakeEntry(int i) {
    Despawn(_spawnedFakeEntries[i]);
}

// Empties the slots but keeps the vector's length; HandleScores and HandleNoScores set the new
// size afterwards.
void RankViewController::ClearDictionary(std::vector<engine::Ref<engine::GameObject>>& rows) {
    for (engine::Ref<engine::GameObject>& row : rows) {
        PoolingSystem::Despawn(row.get());
        row = nullptr;
    }
}

void RankViewController::ClearSpawnedEntries() {
    ClearDictionary(_spawnedEntries);
}

void RankViewController::ClearSpawnedFakeEntries() {
    ClearDictionary(_spawnedFakeEntries);
}

} // namespace bw
