#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace bw {

// The game's assets, wherever the game is started from: the folder given, or else `share/breezeway` beside
// the executable's own folder (an installed game, <prefix>/bin and <prefix>/share; the build tree links it
// to the source tree's assets). None, and `error` says where it looked, when that folder holds no game scene.
std::optional<std::filesystem::path> FindAssetFolder(const std::filesystem::path& given, std::string& error);

} // namespace bw
