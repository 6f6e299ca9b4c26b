/*
 * Checks how a key file is created, reused, replaced and refused, on a path inside a temporary
 * folder. The file's parent folder does not exist at first, so the load has to create that too.
 */
#include "platform/sdk/key_file.hpp"
#include "platform/sdk/token_cipher.hpp"
#include "tests/platform/sdk/temp_folder.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace platform_sdk {
namespace {

using test::Contents;
using test::Permissions;

class KeyFileTest : public ::testing::Test {
protected:
    std::optional<CryptoPP::SecByteBlock> LoadOrCreate() {
        problem.clear();
        return KeyFile::LoadOrCreate(path, problem);
    }

    // Declared before path, whose initializer uses it.
    test::TempFolder folder;
    std::filesystem::path path = folder.Path() / "data" / "token.key";
    std::string problem;
};

TEST_F(KeyFileTest, MakesAnOwnerOnlyKeyOnceAndReusesIt) {
    const auto made = LoadOrCreate();
    ASSERT_TRUE(made) << problem;
    EXPECT_EQ(made->size(), TokenCipher::KEY_SIZE);
    EXPECT_EQ(Permissions(path), 0600u);
    EXPECT_EQ(Contents(path), std::string(reinterpret_cast<const char*>(made->data()), made->size()));
    EXPECT_EQ(LoadOrCreate(), made);
    // Nothing but the key file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1);
}

TEST_F(KeyFileTest, ReplacesADamagedFile) {
    for (const std::string& damaged : {std::string(), std::string("short"), std::string(64, 'k')}) {
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the load. From the second round on this overwrites the good key of the round
        // before.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
        const auto key = LoadOrCreate();
        ASSERT_TRUE(key) << problem;
        EXPECT_EQ(key->size(), TokenCipher::KEY_SIZE);
        EXPECT_EQ(Permissions(path), 0600u);
        EXPECT_EQ(LoadOrCreate(), key);
    }
}

TEST_F(KeyFileTest, TightensAKeyOthersCouldRead) {
    const auto made = LoadOrCreate();
    ASSERT_TRUE(made);
    // The key itself is intact, so only the mode may change: 0444 becomes 0600 and the bytes stay
    // the same.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    EXPECT_EQ(LoadOrCreate(), made);
    EXPECT_EQ(Permissions(path), 0600u);
}

TEST_F(KeyFileTest, ReportsAPlaceItCannotWrite) {
    // A plain file in place of the parent folder makes the path impossible for any user, even one
    // whom permissions do not stop.
    std::ofstream(folder.Path() / "data") << "a file where the folder should be";
    EXPECT_EQ(LoadOrCreate(), std::nullopt);
    EXPECT_NE(problem.find(path.string()), std::string::npos) << problem;
}

} // namespace
} // namespace platform_sdk
