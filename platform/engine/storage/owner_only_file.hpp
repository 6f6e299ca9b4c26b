#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Makes the SQLite database `file` readable and writable by its owner only, for stores that hold tokens,
// keys and accounts: missing folders are made 0700 and a missing file 0600, and the file and its -wal,
// -shm and -journal side files are narrowed to 0600 when they exist with wider rights. SQLite gives the
// side files it creates the rights of the database file, so new ones follow. False, with the reason, when
// the file cannot be created.
bool MakeOwnerOnlyDatabaseFile(const std::filesystem::path& file, std::string& reason);

// Replaces `file` with `contents` as a file of mode 0600 (missing folders made 0700): written beside it
// first and renamed over it, so a crash leaves the old file or the new one, never half of one. False, with
// the reason, when it cannot be written.
bool WriteOwnerOnlyFile(const std::filesystem::path& file, std::string_view contents, std::string& reason);

} // namespace engine
