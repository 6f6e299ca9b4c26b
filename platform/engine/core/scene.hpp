#pragma once

#include "platform/engine/core/data_asset.hpp"
#include "platform/engine/core/type_info.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its root objects (in order) and its data assets.
class Scene {
public:
    enum class Kind {
        Regular,
        Persistent, // objects kept across scene loads (DontDestroyOnLoad)
        Templates,  // templates: never active, only copied with Instantiate
    };

    Scene(std::string name, Kind kind);
    Scene(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return _name; }
    Kind kind() const { return _kind; }
    bool isLoaded() const { return _loaded; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return _roots; }
    int rootCount() const { return static_cast<int>(_roots.size()); }

    // Creates a data asset owned by this scene and enables it.
    template <class T>
    T& AddAsset(std::string assetName) {
        auto asset = std::make_unique<T>();
        asset->name = std::move(assetName);
        T& added = *asset;
        AdoptAsset(std::move(asset));
        return added;
    }
    // Takes an asset built elsewhere (with its settings already loaded) and enables it.
    DataAsset& AdoptAsset(std::unique_ptr<DataAsset> asset);
    // Creates an asset of a registered type, not yet enabled (the loader fills its settings first, then
    // adopts it); nullptr when the type cannot be created or is no data asset.
    static std::unique_ptr<DataAsset> CreateAsset(const TypeInfo& type, std::string assetName);

    DataAsset* FindAsset(std::string_view assetName) const;
    template <class T>
    T* FindAsset(std::string_view assetName) const {
        for (const auto& asset : _assets) {
            if (asset->name == assetName) {
                if (auto* typed = dynamic_cast<T*>(asset.get())) {
                    return typed;
                }
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<DataAsset>>& assets() const { return _assets; }

private:
    friend class World;
    friend class Transform;

    void DisableAssets();

    std::string _name;
    Kind _kind;
    bool _loaded = true;
    std::vector<GameObject*> _roots;
    std::vector<std::unique_ptr<DataAsset>> _assets;
};

} // namespace engine
