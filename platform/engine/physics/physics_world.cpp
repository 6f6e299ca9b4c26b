#include "platform/engine/physics/physics_world.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/rigid_body.hpp"
#include "platform/engine/physics/shape_queries.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

bool BoundsOverlap(const Vector3& minA, const Vector3& maxA, const Vector3& minB, const Vector3& maxB) {
    return minA.x <= maxB.x && minB.x <= maxA.x && minA.y <= maxB.y && minB.y <= maxA.y && minA.z <= maxB.z &&
           minB.z <= maxA.z;
}

void SendEnter(Collider& receiver, Collider& other) {
    GameObject& own = receiver.gameObject();
    own.SendTriggerEnter(other);
    // As the rider's stack needs: the body's object hears the contacts of its children's colliders too.
    if (RigidBody* body = receiver.attachedRigidbody(); body != nullptr && &body->gameObject() != &own) {
        body->gameObject().SendTriggerEnter(other);
    }
}

void SendExit(Collider& receiver, Collider& other) {
    GameObject& own = receiver.gameObject();
    own.SendTriggerExit(other);
    if (RigidBody* body = receiver.attachedRigidbody(); body != nullptr && &body->gameObject() != &own) {
        body->gameObject().SendTriggerExit(other);
    }
}

} // namespace

PhysicsWorld::PhysicsWorld() {
    World::Current().SetPhysicsStepper(this);
}

PhysicsWorld::~PhysicsWorld() {
    if (World* world = World::CurrentOrNull()) {
        world->SetPhysicsStepper(nullptr);
    }
}

void PhysicsWorld::Add(Collider& collider) {
    collider._slot = _colliders.size();
    collider._serial = _nextSerial++;
    collider._hasPrevious = false;
    _colliders.push_back(&collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider._slot < _colliders.size() && _colliders[collider._slot] == &collider) {
        _colliders[collider._slot] = nullptr;
        ++_holes;
    }
}

void PhysicsWorld::Add(RigidBody& body) {
    _bodies.push_back(&body);
}

void PhysicsWorld::Remove(RigidBody& body) {
    std::erase(_bodies, &body);
}

void PhysicsWorld::StepPhysics(float fixedDeltaSec) {
    (void)fixedDeltaSec; // contacts depend on where things are, not on how long the step was
    ++_step;
    Compact();
    StampBodies();
    BuildEntries();
    SortEntries();
    FindContacts();
    Deliver();
}

void PhysicsWorld::Compact() {
    if (_holes == 0) {
        return;
    }
    std::erase(_colliders, nullptr);
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        _colliders[i]->_slot = i;
    }
    _holes = 0;
}

void PhysicsWorld::StampBodies() {
    for (RigidBody* body : _bodies) {
        if (body->detectCollisions) {
            StampTree(body->gameObject(), *body);
        }
    }
}

void PhysicsWorld::StampTree(GameObject& object, RigidBody& body) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        if (auto* collider = dynamic_cast<Collider*>(&object.componentAt(i))) {
            collider->_bodyStamp = _step;
            collider->_body = &body;
        }
    }
    for (Transform* child : object.transform().children()) {
        GameObject& childObject = child->gameObject();
        // A child with a body of its own moves on its own account.
        if (childObject.activeInHierarchy() && childObject.GetComponent<RigidBody>() == nullptr) {
            StampTree(childObject, body);
        }
    }
}

void PhysicsWorld::BuildEntries() {
    _entries.clear();
    for (Collider* collider : _colliders) {
        Entry entry{collider,
                    collider->_bodyStamp == _step ? collider->_body : nullptr,
                    &collider->CachedWorldShape(),
                    {},
                    {},
                    {}};
        if (entry.body != nullptr) {
            const Vector3 moved = entry.shape->center - collider->_previousCenter;
            if (collider->_hasPrevious && moved.magnitude() <= maxSweepDistance) {
                entry.motion = moved;
            }
            collider->_previousCenter = entry.shape->center;
            collider->_hasPrevious = true;
        } else {
            collider->_hasPrevious = false;
        }
        entry.sweptMin =
            glm::min(glm::vec3(entry.shape->boundsMin), glm::vec3(entry.shape->boundsMin - entry.motion));
        entry.sweptMax =
            glm::max(glm::vec3(entry.shape->boundsMax), glm::vec3(entry.shape->boundsMax - entry.motion));
        _entries.push_back(entry);
    }
}

void PhysicsWorld::SortEntries() {
    if (_entries.empty()) {
        return;
    }
    // Sweep and prune along the axis on which the volumes spread most.
    Vector3 low = _entries.front().shape->center;
    Vector3 high = low;
    for (const Entry& entry : _entries) {
        low = glm::min(glm::vec3(low), glm::vec3(entry.shape->center));
        high = glm::max(glm::vec3(high), glm::vec3(entry.shape->center));
    }
    const Vector3 spread = high - low;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    auto before = [axis](const Entry& a, const Entry& b) { return a.sweptMin[axis] < b.sweptMin[axis]; };
    if (axis != _axis) {
        std::sort(_entries.begin(), _entries.end(), before);
        _axis = axis;
    } else {
        // Volumes keep their order from step to step, so an insertion sort is close to linear.
        for (std::size_t i = 1; i < _entries.size(); ++i) {
            for (std::size_t j = i; j > 0 && before(_entries[j], _entries[j - 1]); --j) {
                std::swap(_entries[j], _entries[j - 1]);
            }
        }
    }
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        _colliders[i] = _entries[i].collider;
        _colliders[i]->_slot = i;
    }
}

void PhysicsWorld::FindContacts() {
    _touching.clear();
    _entered.clear();
    _exited.clear();
    float widest = 0.0f;
    for (const Entry& entry : _entries) {
        widest = std::max(widest, entry.sweptMax[_axis] - entry.sweptMin[_axis]);
    }
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const Entry& moving = _entries[i];
        if (moving.body == nullptr) {
            continue;
        }
        // Every volume that can overlap starts within `widest` before this one's start.
        const float from = moving.sweptMin[_axis] - widest;
        auto first =
            std::lower_bound(_entries.begin(), _entries.end(), from,
                             [this](const Entry& e, float value) { return e.sweptMin[_axis] < value; });
        for (auto other = first; other != _entries.end() && other->sweptMin[_axis] <= moving.sweptMax[_axis];
             ++other) {
            const auto j = static_cast<std::size_t>(other - _entries.begin());
            // Two bodies meet once, from the side of the first in order.
            if (j == i || (other->body != nullptr && j < i)) {
                continue;
            }
            Consider(moving, *other);
        }
    }
    std::sort(_touching.begin(), _touching.end());
    // Contacts that ended: in the previous set, not in this one.
    std::set_difference(_contacts.begin(), _contacts.end(), _touching.begin(), _touching.end(),
                        std::back_inserter(_exited));
    _contacts.swap(_touching);
}

void PhysicsWorld::Consider(const Entry& moving, const Entry& other) {
    if (moving.body == other.body || (!moving.collider->isTrigger && !other.collider->isTrigger) ||
        !BoundsOverlap(moving.sweptMin, moving.sweptMax, other.sweptMin, other.sweptMax)) {
        return;
    }
    if (!ShapesMeetWhileMoving(*moving.shape, moving.motion - other.motion, *other.shape)) {
        return;
    }
    Contact contact{PairKey(moving.collider->_serial, other.collider->_serial),
                    Ref<Collider>(moving.collider), Ref<Collider>(other.collider)};
    _touching.push_back(contact);
    if (!std::binary_search(_contacts.begin(), _contacts.end(), contact)) {
        _entered.push_back(contact);
    }
}

void PhysicsWorld::Deliver() {
    // Handlers may disable or destroy colliders; each delivery checks both sides again.
    for (const Contact& contact : _entered) {
        if (contact.a && contact.b && contact.a->isActiveAndEnabled() && contact.b->isActiveAndEnabled()) {
            SendEnter(*contact.a, *contact.b);
        }
        if (contact.a && contact.b && contact.a->isActiveAndEnabled() && contact.b->isActiveAndEnabled()) {
            SendEnter(*contact.b, *contact.a);
        }
    }
    for (const Contact& contact : _exited) {
        if (contact.a && contact.b && contact.a->isActiveAndEnabled() && contact.b->isActiveAndEnabled()) {
            SendExit(*contact.a, *contact.b);
            SendExit(*contact.b, *contact.a);
        }
    }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, int layerMask, bool hitTriggers) const {
    const Vector3 unit = direction.normalized();
    if (unit.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) {
        return std::nullopt;
    }
    std::optional<RaycastHit> nearest;
    for (Collider* collider : _colliders) {
        if (collider == nullptr || (collider->isTrigger && !hitTriggers)) {
            continue;
        }
        const int layer = collider->gameObject().layer;
        if (layer == Layers::IGNORE_RAYCAST || ((static_cast<unsigned>(layerMask) >> layer) & 1u) == 0) {
            continue;
        }
        const auto hit = RayEnters(collider->WorldShape(), origin, unit);
        if (hit && hit->distance <= maxDistance && (!nearest || hit->distance < nearest->distance)) {
            nearest = RaycastHit{collider, origin + unit * hit->distance, hit->normal, hit->distance};
        }
    }
    return nearest;
}

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           int layerMask) {
    return world().Raycast(origin, direction, maxDistance, layerMask);
}

PhysicsWorld& Physics::world() {
    return World::Current().Extension<PhysicsWorld>();
}

} // namespace engine
