/*
 * Settles on one asset folder and accepts it only if the game scene is a regular file inside it. A
 * folder that was given is final: if it has no scene, the installed folder is not tried instead.
 */
#include "app/breezeway/asset_folder.hpp"

#include "app/breezeway/game_app.hpp"

namespace bw {
namespace {

std::filesystem::path InstalledAssetFolder(const std::filesystem::path& executable) {
    // The first parent drops the file name and the second the bin folder: /opt/game/bin/app gives
    // /opt/game/share/breezeway.
    return executable.parent_path().parent_path() / "share" / "breezeway";
}

} // namespace

std::optional<std::filesystem::path> FindAssetFolder(const std::filesystem::path& given, std::string& error) {
    std::error_code failure;
    std::filesystem::path folder = given;
    if (folder.empty()) {
        const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failure);
        if (failure) {
            error = "the executable's own path is unknown (" + failure.message() + "); give --assets DIR";
            return std::nullopt;
        }
        folder = InstalledAssetFolder(executable);
    }
    if (!std::filesystem::is_regular_file(folder / GameApp::GAME_SCENE, failure)) {
        error = "no game scene " + (folder / GameApp::GAME_SCENE).string() +
                (given.empty() ? "; give the assets' folder with --assets DIR" : "");
        return std::nullopt;
    }
    return folder;
}

} // namespace bw
