#pragma once

#include "platform/engine/base/object.hpp"

namespace engine {

class Scene;
class ObjectRemap;

// A named, shared piece of data loaded with a scene (variables, events, states). Owned by its scene; it is
// enabled once loaded (settings in place) and disabled when the scene unloads.
class DataAsset : public Object {
public:
    DataAsset() = default;
    DataAsset(const DataAsset& other) : Object(other) {}
    ~DataAsset() override = default;

    Scene* scene() const { return _scene; }

protected:
    virtual void OnEnable() {}
    virtual void OnDisable() {}

private:
    friend class Scene;
    Scene* _scene = nullptr;
    bool _enabled = false;
};

} // namespace engine
