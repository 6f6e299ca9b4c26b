#pragma once

#include "localbackend/sqlite_database.hpp"
#include "localbackend/user_store.hpp"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace bw::test {

// Sets a player's balances in the backend's database, as an operator would; the backend's own
// connection sees the change with its next request.
inline void SetBackendBalance(const std::filesystem::path& databaseFile, const std::string& username,
                              std::int64_t gems, std::int64_t zips) {
    SqliteDatabase database(databaseFile);
    database.Transaction([&] {
        UserStore users(database);
        const auto user = users.FindByUsername(username);
        ASSERT_TRUE(user.has_value()) << username;
        users.AddGems(user->id, gems - user->gems);
        users.AddZips(user->id, zips - user->zips);
    });
}

} // namespace bw::test
