/*
 * Checks which folder DataDirs picks for saved data and what it logs when there is none.
 * DataFolder has two forms: one gets both variables as arguments and is tested from a table, the
 * other reads the real environment. The second test changes variables of the whole process, so
 * SavedVariable guards put them back.
 */
#include "platform/engine/base/log.hpp"
#include "platform/engine/storage/data_dirs.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// An absolute XDG_DATA_HOME wins and gets "breezeway" appended; otherwise an absolute HOME gets
// ".local/share/breezeway"; otherwise there is no folder. An empty value counts as unset.
TEST(DataDirsTest, DataFolderFollowsTheBaseDirectoryRules) {
    const struct {
        const char* xdgDataHome; // nullptr: unset
        const char* home;
        std::optional<fs::path> expected;
    } cases[] = {
        {"/data", "/home/rider", fs::path("/data/breezeway")},
        {"/data/", "/home/rider", fs::path("/data/breezeway")},
        {"/data", nullptr, fs::path("/data/breezeway")},
        {nullptr, "/home/rider", fs::path("/home/rider/.local/share/breezeway")},
        {"", "/home/rider", fs::path("/home/rider/.local/share/breezeway")},
        {"data", "/home/rider", fs::path("/home/rider/.local/share/breezeway")}, // relative: ignored
        {"./data", "/home/rider", fs::path("/home/rider/.local/share/breezeway")},
        {nullptr, "/", fs::path("/.local/share/breezeway")},
        {nullptr, nullptr, std::nullopt},
        {"", "", std::nullopt},
        {nullptr, "home/rider", std::nullopt}, // a relative HOME would write into the working folder
        {"data", "..", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataDirs::DataFolder(c.xdgDataHome, c.home), c.expected)
            << "XDG_DATA_HOME=" << (c.xdgDataHome ? c.xdgDataHome : "(unset)")
            << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

// Restores one environment variable when the test ends.
class SavedVariable {
public:
    explicit SavedVariable(const char* name) : _name(name) {
        if (const char* value = std::getenv(name)) {
            // Copied into a string, because the text getenv returns may change once the variable
            // is set again.
            _value = value;
        }
    }
    ~SavedVariable() {
        if (_value) {
            setenv(_name, _value->c_str(), 1);
        } else {
            // A variable that was unset at the start is removed again, not left as an empty
            // string.
            unsetenv(_name);
        }
    }
    // A copy would restore the variable a second time, at the end of its own life.
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

private:
    const char* _name;
    std::optional<std::string> _value;
};

TEST(DataDirsTest, WithoutAnyFolderTheRunSaysOnceThatDataStayInMemory) {
    const SavedVariable savedData("XDG_DATA_HOME");
    const SavedVariable savedHome("HOME");
    std::vector<LogEntry> lines;
    const Log::SubscriptionId subscription =
        Log::Subscribe([&](const LogEntry& entry) { lines.push_back(entry); });

    setenv("XDG_DATA_HOME", "/from/environment", 1);
    EXPECT_EQ(DataDirs::DataFolder(), fs::path("/from/environment/breezeway"));
    EXPECT_TRUE(lines.empty());

    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    EXPECT_EQ(DataDirs::DataFolder(), std::nullopt);
    EXPECT_EQ(DataDirs::DataFolder(), std::nullopt);
    // Done before the ASSERT, which may leave the test early: the callback refers to the local
    // lines.
    Log::Unsubscribe(subscription);
    // Both calls found no folder, yet they share one warning.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_NE(lines[0].text.find("kept in memory"), std::string::npos) << lines[0].text;
}

} // namespace
} // namespace engine
