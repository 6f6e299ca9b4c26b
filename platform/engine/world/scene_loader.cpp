/*
 * Reads scene and template files into live objects, all or nothing. SceneLoader::Load parses the
 * text and passes it to a FileReading, which creates assets and inactive objects, fills in their
 * settings, resolves references last, and then either hands everything over or destroys it.
 * Problems are collected in lists, so one pass can report many of them. A template named inside a
 * file sends control back into Load through LoadTemplate, so the loader keeps stacks of the files
 * and assets being read, plus a list of templates loaded on the way.
 */
#include "platform/engine/world/scene_loader.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/core/layers.hpp"
#include "platform/engine/ui/sprite_catalogue.hpp"
#include "platform/engine/world/setting_json.hpp"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace engine {

using nlohmann::json;

namespace {

// Objects, settings and the reading of both recurse through the file's nesting, so it is bounded to keep the
// stack safe; scenes nest a few levels.
constexpr int MAX_DEPTH = 64;

// The file's JSON; anything else adds its problem.
json ParseFile(const std::string& text, const std::string& file, std::vector<std::string>& problems) {
    bool tooDeep = false;
    // The parser itself does not recurse; values nested too deep are dropped as they start (the root has
    // depth 0).
    json document = json::parse(
        text,
        [&](int depth, json::parse_event_t event, json&) {
            const bool opens =
                event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
            // The flag stays set once raised, so everything after that point is dropped too.
            // Containers at depths 0 to 63 pass; one that starts at depth 64 raises it.
            tooDeep = tooDeep || (opens && depth >= MAX_DEPTH);
            return !tooDeep;
        },
        false);
    // Exceptions are switched off in the parse call, so a syntax error shows only as a discarded
    // result. Depth is tested first, so a file that is both too deep and malformed is reported as
    // too deep.
    if (tooDeep) {
        problems.push_back(file + ": nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
    } else if (document.is_discarded()) {
        problems.push_back(file + ": not valid JSON");
    }
    return document;
}

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '\'').append(text).append(1, '\'');
    return quoted;
}

// An unknown key counts as a problem and so refuses the file: a misspelt "postion" is reported
// instead of leaving the position at its default. The callers make sure beforehand that the value
// is a JSON object.
void CheckKeys(const json& object, std::initializer_list<std::string_view> allowed, const std::string& where,
               std::vector<std::string>& problems) {
    for (const auto& item : object.items()) {
        if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end()) {
            problems.push_back(where + ": unknown key " + Quoted(item.key()));
        }
    }
}

// Looks at direct children only; when names repeat, the first in child order wins.
GameObject* ChildNamed(const GameObject& parent, std::string_view name) {
    for (Transform* child : parent.transform().children()) {
        if (child->gameObject().name == name) {
            return &child->gameObject();
        }
    }
    return nullptr;
}

// Walks a path of names: from the file's roots when it starts with '/', else from `from`.
GameObject* FollowPath(std::string_view path, GameObject* from, const std::vector<GameObject*>& roots) {
    // A relative path needs a non-null `from`, since the first step goes straight to its transform
    // or children.
    GameObject* at = from;
    bool atTop = false; // before the first name of an absolute path
    if (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
        at = nullptr;
        atTop = true;
    }
    // An empty path means the starting object itself, while a lone "/" names nothing.
    if (path.empty()) {
        return atTop ? nullptr : at;
    }
    // Each turn consumes one name. From a Lamp under Level, "../Door/Handle" goes to Level, then
    // to its child Door, then to Handle, where no slash is left and the result is returned.
    while (true) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // A doubled or trailing slash, as in "Door//Handle" or "Door/", leaves an empty name and
        // the path leads nowhere.
        if (name.empty()) {
            return nullptr;
        }
        // Roots have no common parent to search, so the first name of an absolute path is matched
        // against the file's own root list. At this point "." and ".." are compared as ordinary
        // names.
        if (atTop) {
            auto found = std::find_if(roots.begin(), roots.end(),
                                      [&](GameObject* root) { return root->name == name; });
            at = found == roots.end() ? nullptr : *found;
            atTop = false;
        } else if (name == ".") {
        } else if (name == "..") {
            Transform* parent = at->transform().parent();
            at = parent == nullptr ? nullptr : &parent->gameObject();
        } else {
            at = ChildNamed(*at, name);
        }
        if (at == nullptr || slash == std::string_view::npos) {
            return at;
        }
        path.remove_prefix(slash + 1);
    }
}

// One file being read: everything it creates stays here until the whole file has proven sound.
class FileReading {
public:
    // The members `problems` and `_reader` are initialised in the order of their declaration, so
    // `problems` must stay declared before the reader that is built from it.
    FileReading(std::string file, Scene& scene, bool isTemplate, SettingSources& sources)
        : _file(std::move(file)), _scene(scene), _isTemplate(isTemplate), _sources(sources),
          _reader(sources, problems) {}

    std::vector<std::string> problems;
    std::vector<GameObject*> roots;

    // Assets are read before objects, so that component settings can find them by name. An early
    // return always leaves a problem behind, which makes Finish() refuse the file. A scene without
    // "objects" is accepted, a template without "object" is not.
    void Read(const json& document) {
        if (!document.is_object()) {
            problems.push_back(_file + ": the file must hold a JSON object");
            return;
        }
        CheckKeys(document, {"assets", _isTemplate ? "object" : "objects"}, _file, problems);
        if (document.contains("assets")) {
            ReadAssets(document["assets"]);
        }
        if (_isTemplate) {
            if (!document.contains("object")) {
                problems.push_back(_file + ": a template file needs one \"object\"");
                return;
            }
            ReadObject(document["object"], nullptr, "");
        } else if (document.contains("objects")) {
            const json& objects = document["objects"];
            if (!objects.is_array()) {
                problems.push_back(_file + ": \"objects\" must be a list");
                return;
            }
            for (const json& object : objects) {
                ReadObject(object, nullptr, "");
            }
        }
        // Paths are followed only now, because a setting may point to an object that comes later
        // in the file.
        ResolveReferences();
    }

    // Refused: nothing of the file stays. Accepted: assets join the scene, then objects come alive.
    void Finish() {
        if (!problems.empty()) {
            for (GameObject* root : roots) {
                DestroyImmediate(*root);
            }
            // Load() copies this list to its caller, so it must not keep pointers to the destroyed
            // roots. The assets need no step here: they are still owned by `_assets` and go away
            // with this reading.
            roots.clear();
            return;
        }
        // Assets are handed over before the first root is activated, so hooks that run on
        // activation find them in the scene. The moved-from entries of `_assets` are null
        // afterwards.
        for (auto& asset : _assets) {
            _scene.AdoptAsset(std::move(asset));
        }
        for (std::size_t i = 0; i < roots.size(); ++i) {
            roots[i]->SetActive(_rootActive[i]);
        }
    }

    // Searches this file's assets only. It reads through every entry, so it must not be called
    // once Finish() has moved the assets out.
    DataAsset* FindAsset(std::string_view name) const {
        for (const auto& asset : _assets) {
            if (asset->name == name) {
                return asset.get();
            }
        }
        return nullptr;
    }

private:
    void ReadAssets(const json& assets) {
        if (!assets.is_array()) {
            problems.push_back(_file + ": \"assets\" must be a list");
            return;
        }
        // Runs parallel to `_assets` and `_assetTypes`: all three grow together, and only for
        // accepted entries. If assets[1] is refused, assets[2] takes index 1 in each of them. The
        // pointers lead into the parsed document, which outlives this call.
        std::vector<const json*> settings;
        for (std::size_t i = 0; i < assets.size(); ++i) {
            const json& entry = assets[i];
            const std::string where = _file + ": assets[" + std::to_string(i) + "]";
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string() ||
                !entry.contains("name") || !entry["name"].is_string()) {
                problems.push_back(where + ": an asset needs a \"type\" and a \"name\"");
                continue;
            }
            CheckKeys(entry, {"type", "name", "settings"}, where, problems);
            const std::string& typeName = entry["type"].get_ref<const std::string&>();
            const std::string& name = entry["name"].get_ref<const std::string&>();
            const TypeInfo* type = AssetRegistry().Find(typeName);
            std::unique_ptr<DataAsset> asset = type == nullptr ? nullptr : Scene::CreateAsset(*type, name);
            if (asset == nullptr) {
                problems.push_back(where + ": unknown data asset type " + Quoted(typeName));
                continue;
            }
            // Names must be unique within one file only. The same name in an enclosing file or in
            // the world is allowed, and the nearer asset is then found first.
            if (FindAsset(name) != nullptr) {
                problems.push_back(where + ": a second data asset named " + Quoted(name));
                continue;
            }
            _assets.push_back(std::move(asset));
            _assetTypes.push_back(type);
            settings.push_back(entry.contains("settings") ? &entry["settings"] : nullptr);
        }
        // Settings after every asset exists, so assets can name each other in any order.
        _sources.allowSceneReferences = false;
        for (std::size_t i = 0; i < _assets.size(); ++i) {
            if (settings[i] != nullptr) {
                ReadSettings(*_assetTypes[i], *_assets[i], *settings[i], _file + ": " + _assets[i]->name,
                             nullptr);
            }
        }
        // Component settings are read later through the same sources, and they may refer to
        // objects.
        _sources.allowSceneReferences = true;
    }

    // Shared by assets and components. `from` is the object where relative reference paths start;
    // assets have no place in the tree and pass null.
    void ReadSettings(const TypeInfo& type, Object& owner, const json& settings, const std::string& where,
                      GameObject* from) {
        if (type.settings == nullptr) {
            problems.push_back(where + ": " + type.name + " has no settings");
            return;
        }
        _reader.ReadTable(*type.settings, type.settings->OwnerOf(owner), settings, where + ": " + type.name,
                          from);
    }

    // Creates the object first and then its children under it, recursing as deep as the file
    // nests, which ParseFile has bounded. `parentPath` serves the messages only. A bad entry adds
    // a problem and reading carries on where it can, so that later mistakes are reported in the
    // same run.
    void ReadObject(const json& entry, GameObject* parent, const std::string& parentPath) {
        if (!entry.is_object()) {
            problems.push_back(_file + ": " + (parentPath.empty() ? "" : parentPath + ": ") +
                               "an object must be a JSON object");
            return;
        }
        std::string name = "GameObject";
        if (entry.contains("name")) {
            if (entry["name"].is_string() && !entry["name"].get_ref<const std::string&>().empty()) {
                name = entry["name"].get<std::string>();
            } else {
                problems.push_back(_file + ": " + parentPath + ": an object name must be a non-empty string");
            }
        }
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        const std::string where = _file + ": " + path;
        CheckKeys(entry,
                  {"name", "tag", "layer", "active", "template", "transform", "components", "children"},
                  where, problems);

        GameObject* made = nullptr;
        // The rest of the entry is applied on top of the copy: tag, layer, active and transform
        // replace what the template gave, while components and children are added to those it
        // already has.
        if (entry.contains("template")) {
            made = NewTemplateCopy(entry["template"], parent, where);
            if (made == nullptr) {
                return;
            }
            // Without a name in the entry, the copy keeps the one Instantiate gave it, although
            // messages then call it "GameObject".
            if (entry.contains("name")) {
                made->name = name;
            }
        } else {
            made = parent == nullptr ? &NewRoot(name) : &GameObject::Create(name, &parent->transform());
        }
        GameObject& object = *made;
        ReadLooks(entry, object, where, parent == nullptr);
        if (entry.contains("transform")) {
            ReadTransform(entry["transform"], object.transform(), where + ": transform");
        }
        if (entry.contains("components")) {
            ReadComponents(entry["components"], object, where);
        }
        if (entry.contains("children")) {
            if (!entry["children"].is_array()) {
                problems.push_back(where + ": \"children\" must be a list");
            } else {
                for (const json& child : entry["children"]) {
                    ReadObject(child, &object, path);
                }
            }
        }
    }

    // A copy of a template, placed under its parent: the parent's root is inactive while the file is read,
    // so no hook of the copy runs before the file has proven sound.
    GameObject* NewTemplateCopy(const json& file, GameObject* parent, const std::string& where) {
        if (!file.is_string()) {
            problems.push_back(where + ": \"template\" must name a template file");
            return nullptr;
        }
        if (parent == nullptr) {
            problems.push_back(where + ": a template copy must be the child of another object");
            return nullptr;
        }
        // This can read another file from start to end, in a FileReading of its own, before the
        // present one goes on. The result is the shared original, so only a copy of it goes into
        // the tree.
        GameObject* original = _sources.loadTemplate(file.get<std::string>());
        if (original == nullptr) {
            problems.push_back(where + ": the template " + file.dump() + " was refused");
            return nullptr;
        }
        return &Instantiate(*original, &parent->transform());
    }

    GameObject& NewRoot(const std::string& name) {
        GameObject& root = GameObject::Create(name);
        // Inactive while it is filled in, so no hook runs before the settings are in place.
        root.SetActive(false);
        World::Current().MoveToScene(root, _scene);
        roots.push_back(&root);
        // The wanted state is kept at the same index as the root until Finish() applies it; true
        // stands when the file says nothing.
        _rootActive.push_back(true);
        return root;
    }

    void ReadLooks(const json& entry, GameObject& object, const std::string& where, bool isRoot) {
        if (entry.contains("tag")) {
            if (entry["tag"].is_string()) {
                object.tag = entry["tag"].get<std::string>();
            } else {
                problems.push_back(where + ": \"tag\" must be a string");
            }
        }
        if (entry.contains("layer")) {
            const json& layer = entry["layer"];
            // Stays negative for a value of the wrong kind, a number out of range or a name
            // without a layer, so one test below covers all of them.
            int index = -1;
            if (layer.is_string()) {
                index = Layers::NameToLayer(layer.get_ref<const std::string&>());
            } else if (layer.is_number_integer() && layer.get<std::int64_t>() >= 0 &&
                       layer.get<std::int64_t>() < Layers::COUNT) {
                index = layer.get<int>();
            }
            if (index < 0) {
                problems.push_back(where + ": unknown layer " + layer.dump());
            } else {
                object.layer = index;
            }
        }
        if (entry.contains("active")) {
            if (!entry["active"].is_boolean()) {
                problems.push_back(where + ": \"active\" must be true or false");
            } else if (isRoot) {
                // The last entry belongs to this root: its looks are read right after NewRoot(),
                // and children never add to the list. Activating the root here would run hooks
                // before its components are read.
                _rootActive.back() = entry["active"].get<bool>();
            } else {
                // Can be set at once, because the root above is still inactive and holds back the
                // hooks.
                object.SetActive(entry["active"].get<bool>());
            }
        }
    }

    void ReadTransform(const json& entry, Transform& transform, const std::string& where) {
        if (!entry.is_object()) {
            problems.push_back(where + ": must be an object");
            return;
        }
        CheckKeys(entry, {"position", "rotation", "scale"}, where, problems);
        // Starting from the current values keeps whatever the entry leaves out. A template copy
        // that gives only "position" keeps the template's rotation and scale.
        Vector3 position = transform.localPosition();
        Quaternion rotation = transform.localRotation();
        Vector3 scale = transform.localScale();
        if (entry.contains("position") && !ReadVector3(entry["position"], position)) {
            problems.push_back(where + ".position: expected a vector [x, y, z]");
        }
        if (entry.contains("rotation") && !ReadQuaternion(entry["rotation"], rotation)) {
            problems.push_back(where + ".rotation: expected [x, y, z, w] or {\"euler\": [x, y, z]}");
        }
        if (entry.contains("scale") && !ReadVector3(entry["scale"], scale)) {
            problems.push_back(where + ".scale: expected a vector [x, y, z]");
        }
        transform.SetLocalPositionAndRotation(position, rotation);
        transform.SetLocalScale(scale);
    }

    void ReadComponents(const json& components, GameObject& object, const std::string& where) {
        if (!components.is_array()) {
            problems.push_back(where + ": \"components\" must be a list");
            return;
        }
        for (std::size_t i = 0; i < components.size(); ++i) {
            const json& entry = components[i];
            const std::string at = where + ": components[" + std::to_string(i) + "]";
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                problems.push_back(at + ": a component needs a \"type\"");
                continue;
            }
            CheckKeys(entry, {"type", "enabled", "settings"}, at, problems);
            const std::string& typeName = entry["type"].get_ref<const std::string&>();
            const TypeInfo* type = ComponentRegistry().Find(typeName);
            // An unregistered name and a component that could not be added end in the same
            // message.
            Component* added = type == nullptr ? nullptr : object.AddComponent(*type);
            if (added == nullptr) {
                problems.push_back(at + ": unknown component type " + Quoted(typeName));
                continue;
            }
            if (entry.contains("enabled")) {
                if (entry["enabled"].is_boolean()) {
                    added->SetEnabled(entry["enabled"].get<bool>());
                } else {
                    problems.push_back(at + ": \"enabled\" must be true or false");
                }
            }
            if (entry.contains("settings")) {
                // Passes `where` rather than `at`, since ReadSettings adds the type name itself,
                // giving "scenes/Arena.json: Door: BoxCollider". Relative references start at the
                // object that carries the component.
                ReadSettings(*type, *added, entry["settings"], where, &object);
            }
        }
    }

    // Each pending reference holds the path, the object to start from and the slot to fill. The
    // reference type picks what it needs from the object found; if that is missing or cannot be
    // stored, the file is refused. The slots lie in objects created during this reading, so this
    // must run before Finish() can destroy them.
    void ResolveReferences() {
        for (const PendingReference& reference : _reader.pending()) {
            GameObject* object = FollowPath(reference.path, reference.from, roots);
            if (object == nullptr) {
                problems.push_back(reference.where + ": no object at " + Quoted(reference.path));
                continue;
            }
            Object* target = reference.type->pick(*object);
            if (target == nullptr || !reference.type->setRef(reference.slot, target)) {
                problems.push_back(reference.where + ": " + Quoted(reference.path) + " has no " +
                                   reference.type->target().name);
            }
        }
    }

    std::string _file;
    Scene& _scene;
    bool _isTemplate;
    // Held by reference and changed while assets are read, so the caller's sources must outlive
    // this reading.
    SettingSources& _sources;
    SettingJsonReader _reader;
    std::vector<std::unique_ptr<DataAsset>> _assets;
    std::vector<const TypeInfo*> _assetTypes;
    std::vector<bool> _rootActive;
};

// Gives different spellings of a path one key, so that "./templates/door.json" and
// "templates/door.json" share a cache entry and a cycle is recognised. The work is done on the
// text alone; links on disk are not followed.
std::string FileKey(const std::string& file) {
    return std::filesystem::path(file).lexically_normal().generic_string();
}

} // namespace

bool SceneLoader::LoadInto(Scene& scene, const std::string& file) {
    // Only an outermost load starts a fresh list. A load started while another file is being read
    // adds to that file's problems.
    if (_loading.empty()) {
        _problems.clear();
    }
    std::vector<GameObject*> roots;
    return Load(FileKey(file), scene, false, roots);
}

GameObject* SceneLoader::LoadTemplate(const std::string& file) {
    const std::string key = FileKey(file);
    // An entry whose object is gone counts as not loaded, and the file is read again.
    if (auto found = _templates.find(key); found != _templates.end() && found->second) {
        return found->second.get();
    }
    if (_loading.empty()) {
        _problems.clear();
    }
    // `_loading` is the chain of files being read. If a.json uses b.json and b.json uses a.json,
    // the chain is a, b when a is asked for again; null comes back, b is refused for it, and then
    // a. The cache cannot hide this, as a template enters it only after it has been read
    // completely.
    if (std::find(_loading.begin(), _loading.end(), key) != _loading.end()) {
        _problems.push_back(key + ": the template contains itself through its template references");
        Log::Error(_problems.back());
        return nullptr;
    }
    std::vector<GameObject*> roots;
    if (!Load(key, World::Current().templates(), true, roots)) {
        return nullptr;
    }
    // An accepted template always has a root, because a missing or malformed "object" is a problem
    // and refuses the file.
    _templates[key] = Ref<GameObject>(roots.front());
    // Loaded on behalf of a file that is still being read, so it is noted in case that file is
    // refused.
    if (!_loading.empty()) {
        _nestedTemplates.push_back(key);
    }
    return roots.front();
}

// Compares identity with the original root: a part of a template or a copy of one gives an empty
// result.
std::string SceneLoader::TemplateFileOf(const GameObject& root) const {
    for (const auto& [file, loaded] : _templates) {
        if (loaded.get() == &root) {
            return file;
        }
    }
    return {};
}

bool SceneLoader::Load(const std::string& file, Scene& scene, bool isTemplate,
                       std::vector<GameObject*>& roots) {
    // Sprite settings name sprites of the folder's catalogue.
    SpriteCatalogue::UseFolder(_assetFolder);
    std::vector<std::string> problems;
    json document;
    std::ifstream stream(_assetFolder / file, std::ios::binary);
    if (!stream) {
        problems.push_back(file + ": cannot read the file in " + _assetFolder.string());
    } else {
        std::stringstream text;
        text << stream.rdbuf();
        document = ParseFile(text.str(), file, problems);
    }
    if (problems.empty()) {
        _loading.push_back(file);
        // Marks where the templates loaded during this file begin; entries below the mark belong
        // to earlier work and must stay.
        const std::size_t templatesBefore = _nestedTemplates.size();
        SettingSources sources;
        sources.findAsset = [this](std::string_view name) -> DataAsset* {
            // Searches from the innermost file outwards and then the world, so a template's own
            // asset wins over one of the same name in the file that uses it. A template can also
            // find assets of that enclosing file before they have joined a scene.
            for (auto reading = _assetsBeingRead.rbegin(); reading != _assetsBeingRead.rend(); ++reading) {
                if (DataAsset* found = (*reading)(name)) {
                    return found;
                }
            }
            return World::Current().FindAsset(name);
        };
        sources.loadTemplate = [this](const std::string& other) { return LoadTemplate(other); };
        FileReading read(file, scene, isTemplate, sources);
        _assetsBeingRead.emplace_back([&read](std::string_view name) { return read.FindAsset(name); });
        read.Read(document);
        // Must come before Finish(), which moves the assets out, and before `read` goes out of
        // scope, because the stored function refers to it.
        _assetsBeingRead.pop_back();
        read.Finish();
        _loading.pop_back();
        problems = std::move(read.problems);
        roots = read.roots;
        // A template read on the way may point to assets of the refused file, and those are
        // destroyed together with `read`. Keeping it in the cache would pass such pointers on to
        // later copies.
        if (!problems.empty()) {
            DropTemplatesSince(templatesBefore);
        }
    }
    for (const std::string& problem : problems) {
        Log::Error(problem);
        _problems.push_back(problem);
    }
    if (!problems.empty()) {
        Log::Error("Refused " + file + ": " + std::to_string(problems.size()) + " problem(s)");
    }
    return problems.empty();
}

// With a count of 2 and five names in the list, entries 2, 3 and 4 are dropped and the list
// shrinks back to two. The object is destroyed before its cache entry goes, since it is reached
// through that entry.
void SceneLoader::DropTemplatesSince(std::size_t count) {
    for (std::size_t i = count; i < _nestedTemplates.size(); ++i) {
        const auto found = _templates.find(_nestedTemplates[i]);
        if (found != _templates.end()) {
            if (GameObject* root = found->second.get()) {
                DestroyImmediate(*root);
            }
            _templates.erase(found);
        }
    }
    _nestedTemplates.resize(count);
}

// A scene named Arena is read from "scenes/Arena.json" below the asset folder. The stored function
// keeps a pointer to this loader, which must therefore live as long as the world may call it.
void SceneLoader::InstallInto(World& world) {
    world.SetSceneLoader(
        [this](Scene& scene) { return LoadInto(scene, "scenes/" + scene.name() + ".json"); });
}

// Asks the current world on every call, so the loader and its template cache go with that world.
SceneLoader& Scenes() {
    return World::Current().Extension<SceneLoader>();
}

} // namespace engine
