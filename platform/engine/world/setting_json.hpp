#pragma once

#include "platform/engine/core/settings_table.hpp"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The JSON form of settings, shared by the scene loader and the object dump (engine-internal).
namespace engine {

// A scene reference read from a file, resolved once the whole object tree exists.
struct PendingReference {
    const SettingType* type = nullptr;
    void* slot = nullptr;
    std::string path;
    GameObject* from = nullptr; // the object whose setting it is (relative paths start here)
    std::string where;          // "<file>: <object path>: <Type>.<setting>"
};

// What the reader needs from the loader around it.
struct SettingSources {
    // A named data asset of the file being loaded or of the world; nullptr when there is none.
    std::function<DataAsset*(std::string_view name)> findAsset;
    // A template by file; nullptr (its problems reported) when refused.
    std::function<GameObject*(const std::string& file)> loadTemplate;
    // Whether scene objects can be named here (data assets cannot point into a scene).
    bool allowSceneReferences = true;
};

class SettingJsonReader {
public:
    SettingJsonReader(const SettingSources& sources, std::vector<std::string>& problems)
        : _sources(sources), _problems(problems) {}

    // Reads every key of `settings` into `owner`; unknown keys and bad values are problems.
    void ReadTable(const SettingsTable& table, void* owner, const nlohmann::json& settings,
                   const std::string& where, GameObject* from);
    void ReadValue(const SettingType& type, void* value, const nlohmann::json& json, const std::string& where,
                   GameObject* from);

    std::vector<PendingReference>& pending() { return _pending; }

private:
    void Problem(const std::string& where, const std::string& text) {
        _problems.push_back(where + ": " + text);
    }
    bool ReadFloats(const nlohmann::json& json, float* out, int count, const char* names);
    void ReadReference(const SettingType& type, void* value, const nlohmann::json& json,
                       const std::string& where, GameObject* from);

    const SettingSources& _sources;
    std::vector<std::string>& _problems;
    std::vector<PendingReference> _pending;
};

// The file form of a value; `nameOf` writes scene references (a path, or a note for outside objects).
nlohmann::json WriteSettingValue(const SettingType& type, const void* value,
                                 const std::function<nlohmann::json(Object&)>& nameOf);
nlohmann::json WriteSettingTable(const SettingsTable& table, const void* owner,
                                 const std::function<nlohmann::json(Object&)>& nameOf);

// Reads "[x, y, z, w]" or {"euler": [x, y, z]} (degrees); false for anything else.
bool ReadQuaternion(const nlohmann::json& json, Quaternion& out);
bool ReadVector3(const nlohmann::json& json, Vector3& out);

} // namespace engine
