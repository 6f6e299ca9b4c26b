#pragma once

#include "platform/engine/ui/sprite.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The UI sprites of the asset folder, listed in "sprites/sprites.json" next to their pictures:
//
//     {"sprites": [{"name": "Panel", "width": 128, "height": 128, "pixelsPerUnit": 2,
//                   "border": {"left": 48, "bottom": 48, "right": 48, "top": 48}}]}
//
// An entry with a problem is left out with one log line; a file that cannot be read or parsed leaves the
// catalogue empty with one log line. Shared by the whole process, like the inline icon sheet.
class SpriteCatalogue {
public:
    // Reads the catalogue of `assetFolder` unless it is the one read last; no file means no sprites.
    static void UseFolder(const std::filesystem::path& assetFolder);
    // Replaces the catalogue with the entries of `json`; `source` names it in log lines.
    static void LoadText(std::string_view json, const std::string& source);
    static void Clear();

    // None for a name the catalogue lacks (names compare exactly).
    static SpritePtr Find(std::string_view name);
    static std::vector<std::string> Names();
};

} // namespace engine
