/*
 * Checks that the current level index is kept in guarded storage with the competition service's
 * copy in step, and that a reset clears the state of a run without touching that index. Both tests
 * create a temporary store before they use the index, since setting it writes to stored
 * preferences.
 */
#include "game/breeze_way_shared.hpp"
#include "platform/engine/storage/player_prefs.hpp"
#include "sdk/competition/zarvo_games.hpp"
#include "tests/game/temp_prefs_store.hpp"
#include "toolbox/encrypted_prefs.hpp"

#include <gtest/gtest.h>

namespace {

using bw::BreezeWayShared;

// The competition service's copy follows every read and write.
TEST(BreezeWaySharedTest, CurrentLevelIndexLivesInTheDigestGuardedStore) {
    bw::test::TempPrefsStore store;
    EXPECT_EQ(BreezeWayShared::CurrentLevelIndex(), 0);

    BreezeWayShared::SetCurrentLevelIndex(7);
    EXPECT_EQ(bw::ZarvoGames::soloLevelIndex, 7);
    store.Reopen();
    // With the copy spoiled to -1, finding 7 there after the read shows that the getter itself
    // writes the stored value back to the service.
    bw::ZarvoGames::soloLevelIndex = -1;
    EXPECT_EQ(BreezeWayShared::CurrentLevelIndex(), 7);
    EXPECT_EQ(bw::ZarvoGames::soloLevelIndex, 7);
    EXPECT_EQ(bw::EncryptedPrefs::GetInt("BreezeWayCurrentLevelIndex"), 7);

    // A value written behind the store's back fails its digest and reads as the default.
    engine::PlayerPrefs::SetInt("BreezeWayCurrentLevelIndex", 12);
    EXPECT_EQ(BreezeWayShared::CurrentLevelIndex(), 0);
    EXPECT_EQ(bw::ZarvoGames::soloLevelIndex, 0);
}

TEST(BreezeWaySharedTest, ResetClearsRunStateButKeepsTheStoredIndex) {
    bw::test::TempPrefsStore store;
    BreezeWayShared::SetCurrentLevelIndex(3);
    BreezeWayShared::NbCubes = 4;
    BreezeWayShared::DistanceDone = 12.5f;
    BreezeWayShared::IsTouching = true;
    int died = 0;
    BreezeWayShared::OnPlayerDied.Add(bw::Action([&died] { ++died; }));

    // Reset drops the event's handlers as well, so the raise after it leaves the count at 0. The
    // handler captures a local of this test and must not outlive it.
    BreezeWayShared::Reset();
    BreezeWayShared::OnPlayerDied.Raise();

    EXPECT_EQ(died, 0);
    EXPECT_EQ(BreezeWayShared::NbCubes, 0);
    EXPECT_EQ(BreezeWayShared::DistanceDone, 0.0f);
    EXPECT_FALSE(BreezeWayShared::IsTouching);
    EXPECT_EQ(BreezeWayShared::CurrentLevelIndex(), 3);
}

} // namespace
