#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/world.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads scene and template files into the current world. A file is JSON:
//
//     {
//       "assets":  [{"type": "IntVar", "name": "Score", "settings": {"initialValue": 0}}],
//       "objects": [{"name": "Rider", "tag": "Player", "layer": "Default", "active": true,
//                    "transform": {"position": [0, 0, 0], "rotation": {"euler": [0, 90, 0]},
//                                  "scale": [1, 1, 1]},
//                    "components": [{"type": "Rider", "enabled": true, "settings": {"speed": 12}}],
//                    "children": [...]}]
//     }
//
// A template file has one "object" instead of "objects". Object references are paths of object names:
// "/Rider/Stack" from the file's root objects, "Stack/Cube", "." or "../Sibling" from the referring object;
// a component reference names the object that holds it. {"template": "templates/cube.json"} names a
// template, a plain string a data asset (of the file, then of the files that place it while they are read,
// then of the loaded scenes), null nothing.
// A child object with "template": "templates/cube.json" is a copy of that template (its "name",
// "transform" and the rest apply to the copy; "components" and "children" are added to it).
// A file with any problem is refused whole: every problem is logged and nothing of it stays in the world.
class SceneLoader {
public:
    // Files are read from the folder "assets" under the working directory unless told otherwise.
    void SetAssetFolder(std::filesystem::path folder) { _assetFolder = std::move(folder); }
    const std::filesystem::path& assetFolder() const { return _assetFolder; }

    // Adds the data assets and objects of `file` (relative to the asset folder) to `scene`.
    bool LoadInto(Scene& scene, const std::string& file);
    // The root of the template in `file`, loaded once into the world's templates; nullptr when refused.
    GameObject* LoadTemplate(const std::string& file);
    // The template file a loaded template root came from; empty for any other object.
    std::string TemplateFileOf(const GameObject& root) const;

    // The problems of the most recent refused file, one line each: "<file>: <object path>: <setting>: <why>".
    const std::vector<std::string>& problems() const { return _problems; }

    // Serves World::LoadScene: the scene "Game" comes from "scenes/Game.json".
    void InstallInto(World& world);

private:
    bool Load(const std::string& file, Scene& scene, bool isTemplate, std::vector<GameObject*>& roots);
    void DropTemplatesSince(std::size_t count);

    std::filesystem::path _assetFolder = "assets";
    std::map<std::string, Ref<GameObject>, std::less<>> _templates;
    std::vector<std::string> _loading; // template files being read, to refuse cycles
    // The data assets of the files being read, outermost first.
    std::vector<std::function<DataAsset*(std::string_view)>> _assetsBeingRead;
    // Templates loaded while another file was read: a refused file takes those it loaded along, as they may
    // name its data assets.
    std::vector<std::string> _nestedTemplates;
    std::vector<std::string> _problems;
};

// The scene loader of the current world.
SceneLoader& Scenes();

} // namespace engine
