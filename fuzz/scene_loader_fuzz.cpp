#include "fuzz/fuzz_check.hpp"
#include "game/register_game_types.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/world/engine_types.hpp"
#include "platform/engine/world/scene_loader.hpp"
#include "platform/headless/test_world.hpp"
#include "services/register_service_types.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// The scene loader on any file, read as a scene and as a template, in a fresh world with every type of the
// game registered and the shipped assets beside it (so the file can name their templates and assets). A file
// is taken whole or refused whole: a refused one names its problems and leaves nothing in the world.
namespace {

using bw::fuzz::Require;

std::size_t CountTree(const engine::Transform& transform) {
    std::size_t count = 1;
    for (const engine::Transform* child : transform.children()) {
        count += CountTree(*child);
    }
    return count;
}

// The objects of the world that are not templates: templates the file named stay loaded whatever becomes of
// the file.
std::size_t ObjectsBesideTemplates(engine::World& world) {
    std::size_t templates = 0;
    for (const engine::GameObject* root : world.templates().GetRootGameObjects()) {
        templates += CountTree(root->transform());
    }
    return world.objectCount() - templates;
}

void RequireRefusedWhole(engine::World& world, std::size_t objectsBefore) {
    Require(!engine::Scenes().problems().empty(), "a refused file names its problems");
    Require(ObjectsBesideTemplates(world) == objectsBefore, "a refused file leaves no object behind");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string FILE = [] {
        engine::Log::SetStderrEnabled(false);
        engine::RegisterEngineTypes();
        bw::RegisterServiceTypes();
        bw::RegisterGameTypes();
        return (std::filesystem::temp_directory_path() /
                ("bw_scene_fuzz_" + std::to_string(::getpid()) + ".json"))
            .generic_string();
    }();
    std::ofstream(FILE, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));

    engine::TestWorld test;
    engine::Scenes().SetAssetFolder(std::filesystem::path(BW_SOURCE_DIR) / "assets");
    engine::Scene& scene = test.world().CreateScene("Fuzz");
    std::size_t objectsBefore = ObjectsBesideTemplates(test.world());
    if (!engine::Scenes().LoadInto(scene, FILE)) {
        RequireRefusedWhole(test.world(), objectsBefore);
        Require(scene.rootCount() == 0 && scene.assets().empty(), "a refused scene stays empty");
    }
    objectsBefore = ObjectsBesideTemplates(test.world());
    if (engine::Scenes().LoadTemplate(FILE) == nullptr) {
        RequireRefusedWhole(test.world(), objectsBefore);
    }
    return 0;
}
