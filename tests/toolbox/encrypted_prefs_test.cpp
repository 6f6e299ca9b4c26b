/*
 * Checks that EncryptedPrefs stores values with a digest and a salt index, and that a value whose
 * check fails reads as the caller's default. Tests write through EncryptedPrefs and then alter
 * entries through plain PlayerPrefs, as a hand edit of the store would. Both work on the
 * SQLite-backed store that the fixture opens and attaches. The last two tests go through the
 * stored variable types, which load when a scene adopts them.
 */
#include "platform/engine/core/scene.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/storage/player_prefs.hpp"
#include "toolbox/encrypted_prefs.hpp"
#include "toolbox/typed_vars.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bw::EncryptedPrefs;
using engine::PlayerPrefs;

// A real store file in a temporary folder, reopened to simulate a restart of the game.
class EncryptedPrefsTest : public ::testing::Test {
protected:
    // The process id and test name keep tests that run at the same time from sharing a file. Any
    // leftover file under that name is removed before opening, so a test starts without old
    // entries.
    EncryptedPrefsTest()
        : _path(std::filesystem::temp_directory_path() /
                ("bw_prefs_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite3")) {
        std::filesystem::remove(_path);
        Reopen();
    }
    ~EncryptedPrefsTest() override {
        // PlayerPrefs is detached first because it holds a pointer into _store; the file is
        // removed only once the store is closed.
        PlayerPrefs::SetStore(nullptr);
        _store.reset();
        std::filesystem::remove(_path);
    }

    void Reopen() {
        PlayerPrefs::SetStore(nullptr);
        // Closing the old store before opening the same path again means later reads come from the
        // file and not from state held by the old object.
        _store.reset();
        _store.emplace(_path);
        PlayerPrefs::SetStore(&*_store);
    }

    template <class Var>
    Var& LoadStored(engine::Scene& scene, const std::string& name, auto initialValue) {
        // Name, flag and initial value must be set before AdoptAsset, because adoption is what
        // loads the variable. Moving the unique_ptr does not move the object, so loaded stays
        // valid for as long as the scene keeps it.
        auto var = std::make_unique<Var>();
        var->name = name;
        var->isStored = true;
        var->initialValue = initialValue;
        Var& loaded = *var;
        scene.AdoptAsset(std::move(var));
        return loaded;
    }

    engine::World world;

private:
    std::filesystem::path _path;
    std::optional<engine::KeyValueStore> _store;
};

TEST_F(EncryptedPrefsTest, StoredIntWritesValueDigestAndSaltIndex) {
    EncryptedPrefs::SetInt("L", 2);

    EXPECT_EQ(PlayerPrefs::GetInt("L"), 2);
    const std::string digest = PlayerPrefs::GetString("L_encryption_check");
    EXPECT_EQ(digest.size(), 32u);
    EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos);
    // The default of -1 makes a missing salt entry fail the lower bound instead of passing as
    // index 0. Accepted indices run from 0 to 2.
    const int salt = PlayerPrefs::GetInt("L_used_key", -1);
    EXPECT_GE(salt, 0);
    EXPECT_LE(salt, 2);
    EXPECT_EQ(EncryptedPrefs::GetInt("L", 5), 2);
}

TEST_F(EncryptedPrefsTest, HandEditedOrUnguardedValuesReadAsTheDefault) {
    EncryptedPrefs::SetInt("L", 2);
    // Only the value changes; the digest still belongs to 2, so the check fails and the default 5
    // comes back.
    PlayerPrefs::SetInt("L", 9);
    EXPECT_EQ(EncryptedPrefs::GetInt("L", 5), 5);

    PlayerPrefs::SetString("raw", "written without the store");
    EXPECT_EQ(EncryptedPrefs::GetString("raw", "fallback"), "fallback");

    EncryptedPrefs::SetString("S", "hello");
    PlayerPrefs::SetInt("S_used_key", 3); // salt index outside the table
    EXPECT_EQ(EncryptedPrefs::GetString("S", "fallback"), "fallback");
}

TEST_F(EncryptedPrefsTest, FloatDigestIgnoresChangesBelowAThousandth) {
    EXPECT_EQ(EncryptedPrefs::FloatDigestText(1.5f), "1500");
    EncryptedPrefs::SetFloat("F", 1.5f);
    // Scaled by a thousand, 1.5004 gives the same digest text as 1.5, "1500", so the edited value
    // is accepted and returned as it stands. 1.6 gives 1600, fails the check and yields the
    // default.
    PlayerPrefs::SetFloat("F", 1.5004f);
    EXPECT_FLOAT_EQ(EncryptedPrefs::GetFloat("F", 0.0f), 1.5004f);
    PlayerPrefs::SetFloat("F", 1.6f);
    EXPECT_FLOAT_EQ(EncryptedPrefs::GetFloat("F", -1.0f), -1.0f);
}

TEST_F(EncryptedPrefsTest, DoubleIsTwoGuardedIntsAndFallsBackWhenEitherIsTampered) {
    // The halves are stored as D_low and D_high, each with its own digest and salt index, and
    // nothing is stored under D itself.
    EncryptedPrefs::SetDouble("D", 12345.678);
    EXPECT_FALSE(PlayerPrefs::HasKey("D"));
    EXPECT_TRUE(PlayerPrefs::HasKey("D_low_encryption_check"));
    EXPECT_TRUE(PlayerPrefs::HasKey("D_high_used_key"));
    EXPECT_DOUBLE_EQ(EncryptedPrefs::GetDouble("D", 0.0), 12345.678);

    // The low half still passes its check, yet one bad half is enough to reject the whole number.
    PlayerPrefs::SetInt("D_high", PlayerPrefs::GetInt("D_high") + 1);
    EXPECT_DOUBLE_EQ(EncryptedPrefs::GetDouble("D", -1.0), -1.0);
}

TEST_F(EncryptedPrefsTest, BoolSharesTheIntEntry) {
    EncryptedPrefs::SetBool("B", true);
    EXPECT_EQ(EncryptedPrefs::GetInt("B"), 1);
    EXPECT_TRUE(EncryptedPrefs::GetBool("B", false));
}

TEST_F(EncryptedPrefsTest, StoredVariablesSurviveARestartAndTamperingFallsBackToTheInitialValue) {
    {
        engine::Scene& scene = world.CreateScene("first run");
        auto& level = LoadStored<bw::IntVar>(scene, "int_level", 0);
        auto& nickname = LoadStored<bw::StringVar>(scene, "string_nick", std::string("guest"));
        auto& best = LoadStored<bw::DoubleVar>(scene, "double_best", 0.0);
        level.SetValue(7);
        nickname.SetValue("rider");
        best.SetValue(99.25);
        // Unloading the scene ends the first run's variables before the store is reopened, so the
        // second run has only the file to load from.
        world.UnloadScene(scene);
    }
    Reopen();
    // Replaces the text but leaves the digest made for "rider", so this variable falls back to
    // "guest" while the untouched two keep 7 and 99.25.
    PlayerPrefs::SetString("string_nick", "edited by hand");

    engine::Scene& scene = world.CreateScene("second run");
    EXPECT_EQ(LoadStored<bw::IntVar>(scene, "int_level", 0).v(), 7);
    EXPECT_DOUBLE_EQ(LoadStored<bw::DoubleVar>(scene, "double_best", 0.0).v(), 99.25);
    EXPECT_EQ(LoadStored<bw::StringVar>(scene, "string_nick", std::string("guest")).v(), "guest");
}

TEST_F(EncryptedPrefsTest, LoadingAStoredVariableAssignsAndNotifiesTwice) {
    EncryptedPrefs::SetInt("int_level", 5);
    // With 5 saved and 12 as the initial value, a stored variable is assigned 5 twice, and the
    // second assignment makes 5 the previous value as well. The same name without the flag ignores
    // the saved 5. A stored name with no entry falls back to 12 but still goes through both
    // assignments.
    const struct {
        const char* name;
        bool stored;
        std::vector<int> notified;
        int previous;
    } cases[] = {
        {"int_level", true, {5, 5}, 5}, // Load() assigns, then the load step assigns its result again
        {"int_level", false, {12}, 0},  // not stored: the initial value, once
        {"int_never_saved", true, {12, 12}, 12},
    };
    engine::Scene& scene = world.CreateScene("vars");
    for (const auto& c : cases) {
        auto var = std::make_unique<bw::IntVar>();
        var->name = c.name;
        var->isStored = c.stored;
        var->initialValue = 12;
        std::vector<int> notified;
        // Attached before adoption, since the notifications under test are sent while the scene
        // adopts the variable.
        var->onChange.Add(bw::ActionOf<int>([&](int value) { notified.push_back(value); }), nullptr);
        const bw::IntVar& loaded = *var;
        scene.AdoptAsset(std::move(var));
        EXPECT_EQ(notified, c.notified) << c.name << (c.stored ? " stored" : "");
        EXPECT_EQ(loaded.PreviousValue(), c.previous) << c.name;
        EXPECT_EQ(loaded.v(), c.notified.back()) << c.name;
    }
}

} // namespace
