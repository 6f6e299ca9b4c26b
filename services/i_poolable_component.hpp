#pragma once

namespace bw {

// Implemented by components of pooled objects that must react to being taken from and given back to
// their pool.
class IPoolableComponent {
public:
    virtual ~IPoolableComponent() = default;
    virtual void OnSpawn() = 0;
    virtual void OnDespawn() = 0;
};

} // namespace bw
