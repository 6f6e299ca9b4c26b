#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace bw {

// The settings a game needs to play against this backend.
struct EnvironmentSettings {
    std::string baseUrl;
    std::string apiKey;
    std::string encryptionKey;
    std::string immutableXUrl;
};

// The backend's database in the data folder (engine::DataDirs); empty, kept in memory, without one.
std::filesystem::path DefaultDatabaseFile();
// Where zarvo-local writes the game's settings by default: "environments/local.json" in the data folder;
// empty, not written, without one.
std::filesystem::path DefaultEnvironmentFile();

// The settings file of a running zarvo-local that a program was pointed at: `given` when not empty, else
// the one BW_LOCAL_SETTINGS names; empty without either (the program then runs a backend itself).
std::filesystem::path ChosenEnvironmentFile(const std::filesystem::path& given);

// Writes the settings as a JSON object with the keys "baseUrl", "apiKey", "encryptionKey" and
// "immutableXUrl". The file holds secrets, so it is readable by its owner only (0600). Throws on failure.
void WriteEnvironmentFile(const std::filesystem::path& file, const EnvironmentSettings& settings);

// Reads a file written by WriteEnvironmentFile. None, with the reason in `error`, when the file is missing,
// is not a JSON object or lacks one of the four keys as text.
std::optional<EnvironmentSettings> ReadEnvironmentFile(const std::filesystem::path& file, std::string& error);

} // namespace bw
