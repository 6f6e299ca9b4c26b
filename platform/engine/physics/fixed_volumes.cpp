// The fixed volumes of a physics world: batches with a tree each, and the loose ones.
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/physics/bounds_math.hpp"
#include "platform/engine/physics/physics_world.hpp"
#include "platform/engine/physics/rigid_body.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace engine {

using namespace bounds_math;

// Sorts the fixed volumes into batches that stood still and loose ones that are looked at singly,
// and gathers the box around all their centres in _fixedCenters. It runs after Resolve, so volumes
// placed since the last refresh are already in _loose.
void PhysicsWorld::RefreshFixed() {
    bool any = false;
    auto take = [&](const Bounds& centers) {
        // The first box replaces the one left from the previous refresh; later ones widen it.
        _fixedCenters = any ? Union(_fixedCenters, centers) : centers;
        any = true;
    };
    // A fixed volume that moved (or changed shape) since its batch was built leaves it for the loose ones;
    // a batch that lost most of its volumes, or is down to a few, hands the rest back too.
    for (const auto& batch : _batches) {
        if (batch->live == 0) {
            continue;
        }
        // A batch built with 100 volumes dissolves once 50 are left; with 51 it stays, unless 102
        // is within MOST_LOOSE.
        const bool dissolve = 2 * batch->live <= batch->slots.size() || 2 * batch->live <= MOST_LOOSE;
        const Transform* anchor = batch->anchor.get();
        // Two unchanged stamps on the common ancestor spare the check of each slot. A batch
        // without a common ancestor is checked slot by slot every time.
        if (!dissolve && !batch->reshaped && anchor != nullptr &&
            anchor->worldStamp() == batch->anchorWorld && anchor->descendantStamp() == batch->anchorBelow) {
            take(batch->centers);
            continue;
        }
        batch->reshaped = false;
        for (FixedSlot& slot : batch->slots) {
            if (slot.collider == nullptr) {
                continue;
            }
            if (dissolve || slot.transform->worldStamp() != slot.stamp ||
                slot.collider->_shapeVersion != slot.shapeVersion) {
                Loosen(*slot.collider);
                // The tree still holds this index, so the emptied slot is what makes queries pass
                // over it.
                slot.collider = nullptr;
                --batch->live;
            }
        }
        if (batch->live > 0) {
            // Takes the current stamps, without which the quick test above would fail again at the
            // next refresh.
            Anchor(*batch);
            take(batch->centers);
        }
    }
    std::erase_if(_batches, [](const auto& batch) { return batch->live == 0; });
    if (_loose.size() > MOST_LOOSE) {
        BuildBatch();
        take(_batches.back()->centers);
    }
    _looseEntries.clear();
    for (Collider* collider : _loose) {
        const ColliderShape& shape = collider->CachedWorldShape();
        _looseEntries.push_back({collider, &shape, {}, {shape.boundsMin, shape.boundsMax}});
        take({shape.center, shape.center});
    }
    _anyFixed = any;
}

// Slot, bounds and tree index are the same number for a volume, so slots may be emptied later but
// not moved.
void PhysicsWorld::BuildBatch() {
    auto batch = std::make_unique<FixedBatch>();
    for (Collider* collider : _loose) {
        // This call also brings _shapeStamp and _shapeVersion up to date, so it must come before
        // they are copied into the slot.
        const ColliderShape& shape = collider->CachedWorldShape();
        collider->_batch = batch.get();
        collider->_placeSlot = batch->slots.size();
        batch->slots.push_back(
            {collider, &collider->transform(), collider->_shapeStamp, collider->_shapeVersion, shape.center});
        batch->bounds.push_back({shape.boundsMin, shape.boundsMax});
    }
    batch->live = batch->slots.size();
    batch->builtStep = _step;
    batch->tree.Build(batch->bounds);
    Anchor(*batch);
    _loose.clear();
    _batches.push_back(std::move(batch));
    ++_treeBuilds;
}

// Keeps the first volume's path to the root and cuts it at the nearest ancestor shared with each
// further one: a path of A, P, Root becomes P, Root when the next volume lies under P but not
// under A.
void PhysicsWorld::Anchor(FixedBatch& batch) {
    // The deepest transform that every live volume's lies under.
    std::vector<const Transform*>& path = _anchorPath;
    path.clear();
    for (const FixedSlot& slot : batch.slots) {
        if (slot.collider == nullptr) {
            continue;
        }
        if (path.empty()) {
            for (const Transform* at = slot.transform; at != nullptr; at = at->parent()) {
                path.push_back(at);
            }
            continue;
        }
        const Transform* at = slot.transform;
        auto found = path.end();
        for (; at != nullptr && (found = std::find(path.begin(), path.end(), at)) == path.end();
             at = at->parent()) {
        }
        path.erase(path.begin(), found); // nullptr (no common one) empties it
        // Stopping here matters: with an empty path the next slot would start a new one, and the
        // anchor would cover only the later volumes.
        if (path.empty()) {
            break;
        }
    }
    batch.anchor = path.empty() ? Ref<const Transform>() : Ref<const Transform>(path.front());
    batch.anchorWorld = path.empty() ? 0 : path.front()->worldStamp();
    batch.anchorBelow = path.empty() ? 0 : path.front()->descendantStamp();
    bool any = false;
    for (const FixedSlot& slot : batch.slots) {
        if (slot.collider != nullptr) {
            batch.centers =
                any ? Union(batch.centers, {slot.center, slot.center}) : Bounds{slot.center, slot.center};
            any = true;
        }
    }
}

} // namespace engine
