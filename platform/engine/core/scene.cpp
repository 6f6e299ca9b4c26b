/*
 * Owns a scene's data assets and runs their enable and disable hooks. Adopting an asset stores it,
 * marks it enabled and calls OnEnable; destroying the scene calls OnDisable on the enabled ones
 * before the list frees them. A std::exception thrown by a hook is logged and goes no further, so
 * the remaining assets still get their call.
 */
#include "platform/engine/core/scene.hpp"

#include "platform/engine/base/log.hpp"

#include <exception>

namespace engine {
namespace {

template <class Call>
void GuardedAssetHook(const DataAsset& asset, const char* hook, Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error(std::string(hook) + " of data asset '" + asset.name + "' failed: " + error.what());
    }
}

} // namespace

Scene::Scene(std::string name, Kind kind) : _name(std::move(name)), _kind(kind) {}

Scene::~Scene() {
    DisableAssets();
}

DataAsset& Scene::AdoptAsset(std::unique_ptr<DataAsset> asset) {
    DataAsset& adopted = *asset;
    adopted._scene = this;
    _assets.push_back(std::move(asset));
    adopted._enabled = true;
    GuardedAssetHook(adopted, "OnEnable", [&] { adopted.OnEnable(); });
    return adopted;
}

std::unique_ptr<DataAsset> Scene::CreateAsset(const TypeInfo& type, std::string assetName) {
    if (type.create == nullptr) {
        return nullptr;
    }
    std::unique_ptr<Object> made = type.create();
    auto* asset = dynamic_cast<DataAsset*>(made.get());
    if (asset == nullptr) {
        return nullptr;
    }
    // Released only after the cast succeeded; on the failure return above, made still owns the
    // object and deletes it.
    made.release();
    asset->name = std::move(assetName);
    return std::unique_ptr<DataAsset>(asset);
}

DataAsset* Scene::FindAsset(std::string_view assetName) const {
    for (const auto& asset : _assets) {
        if (asset->name == assetName) {
            return asset.get();
        }
    }
    return nullptr;
}

void Scene::DisableAssets() {
    for (const auto& asset : _assets) {
        if (asset->_enabled) {
            // Cleared before the hook runs, so a second pass skips this asset even if OnDisable
            // throws.
            asset->_enabled = false;
            GuardedAssetHook(*asset, "OnDisable", [&] { asset->OnDisable(); });
        }
    }
}

} // namespace engine
