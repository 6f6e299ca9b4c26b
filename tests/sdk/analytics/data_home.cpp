#include "tests/common/temp_folder.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <stdlib.h>

namespace {

// The analytics SDK keeps its queue in the data folder: these tests give it one of their own, so nothing they
// send lands in the developer's folder and is later sent to the local collector by a real game.
class TemporaryDataHome : public ::testing::Environment {
public:
    void SetUp() override {
        _folder = std::make_unique<bwtest::TempFolder>("bw-analytics-data");
        setenv("XDG_DATA_HOME", _folder->path().c_str(), 1);
    }
    void TearDown() override { _folder.reset(); }

private:
    std::unique_ptr<bwtest::TempFolder> _folder;
};

[[maybe_unused]] const ::testing::Environment* const DATA_HOME =
    ::testing::AddGlobalTestEnvironment(new TemporaryDataHome);

} // namespace
