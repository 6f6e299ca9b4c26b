#include "platform/engine/physics/physics_world.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/rigid_body.hpp"
#include "platform/engine/physics/shape_queries.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {
namespace {

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

int SpreadAxis(const Vector3& spread) {
    return spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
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
    collider._body = nullptr;
    collider._placed = false;
    collider._bodyStep = 0;
    _colliders.push_back(&collider);
    _unplaced.emplace_back(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (Registered(collider)) {
        _colliders[collider._slot] = nullptr;
        ++_holes;
    }
    if (collider._placed) {
        Unplace(collider);
    }
}

void PhysicsWorld::Add(RigidBody& body) {
    _bodies.push_back(&body);
    body._registered = true;
    body._detected = body.detectCollisions;
    body._axis = -1;
    _changedTrees.emplace_back(body.gameObject());
}

void PhysicsWorld::Remove(RigidBody& body) {
    std::erase(_bodies, &body);
    body._registered = false;
    // Its colliders find their body again at the next step (a parent's, or none).
    for (Collider* member : body._members) {
        member->_placed = false;
        member->_body = nullptr;
        _unplaced.emplace_back(*member);
    }
    body._members.clear();
}

void PhysicsWorld::OnTreeChanged(GameObject& object) {
    _changedTrees.emplace_back(object);
}

bool PhysicsWorld::Registered(const Collider& collider) const {
    return collider._slot < _colliders.size() && _colliders[collider._slot] == &collider;
}

RigidBody* PhysicsWorld::OwnerOf(const Collider& collider) {
    // The nearest object at or above the collider that carries a body decides, enabled or not: a child with
    // a body of its own moves on its own account.
    for (const Transform* at = &collider.transform(); at != nullptr; at = at->parent()) {
        const GameObject& object = at->gameObject();
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            Component& component = object.componentAt(i);
            if (component.kind() == Component::Kind::RigidBody) {
                auto& body = static_cast<RigidBody&>(component);
                return body._registered && body.detectCollisions ? &body : nullptr;
            }
        }
    }
    return nullptr;
}

void PhysicsWorld::StepPhysics(float fixedDeltaSec) {
    (void)fixedDeltaSec; // contacts depend on where things are, not on how long the step was
    ++_step;
    Compact();
    Resolve();
    RefreshFixed();
    BuildMoving();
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

void PhysicsWorld::Resolve() {
    for (RigidBody* body : _bodies) {
        if (body->detectCollisions != body->_detected) {
            body->_detected = body->detectCollisions;
            _changedTrees.emplace_back(body->gameObject());
        }
    }
    for (const Ref<GameObject>& tree : _changedTrees) {
        if (GameObject* object = tree.get()) {
            ResolveTree(*object);
        }
    }
    _changedTrees.clear();
    for (const Ref<Collider>& unplaced : _unplaced) {
        if (Collider* collider = unplaced.get(); collider != nullptr && Registered(*collider)) {
            Place(*collider, OwnerOf(*collider));
        }
    }
    _unplaced.clear();
}

void PhysicsWorld::ResolveTree(GameObject& object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& component = object.componentAt(i);
        if (component.kind() == Component::Kind::Collider) {
            auto& collider = static_cast<Collider&>(component);
            if (Registered(collider)) {
                Place(collider, OwnerOf(collider));
            }
        }
    }
    for (Transform* child : object.transform().children()) {
        if (child->gameObject().activeInHierarchy()) {
            ResolveTree(child->gameObject());
        }
    }
}

void PhysicsWorld::Place(Collider& collider, RigidBody* body) {
    if (collider._placed && collider._body == body) {
        return;
    }
    if (collider._placed) {
        Unplace(collider);
    }
    collider._body = body;
    collider._placed = true;
    if (body == nullptr) {
        Loosen(collider);
        return;
    }
    collider._placeSlot = body->_members.size();
    body->_members.push_back(&collider);
}

void PhysicsWorld::Loosen(Collider& collider) {
    collider._inTree = false;
    collider._placeSlot = _loose.size();
    _loose.push_back(&collider);
}

void PhysicsWorld::Unplace(Collider& collider) {
    if (collider._body == nullptr && collider._inTree) {
        _fixedEntries[collider._placeSlot].collider = nullptr;
        ++_leftTree;
    } else {
        std::vector<Collider*>& list = collider._body != nullptr ? collider._body->_members : _loose;
        Collider* last = list.back();
        list[collider._placeSlot] = last;
        last->_placeSlot = collider._placeSlot;
        list.pop_back();
    }
    collider._body = nullptr;
    collider._placed = false;
}

void PhysicsWorld::RefreshFixed() {
    // A fixed volume that moved (or changed size) since the build leaves the tree for the loose ones.
    for (Entry& entry : _fixedEntries) {
        if (entry.collider != nullptr) {
            const ColliderShape& shape = entry.collider->CachedWorldShape();
            if (shape.boundsMin != entry.swept.min || shape.boundsMax != entry.swept.max) {
                Loosen(*entry.collider);
                entry.collider = nullptr;
                ++_leftTree;
            }
        }
    }
    if (_loose.size() > MOST_LOOSE || 2 * _leftTree > _fixedEntries.size()) {
        BuildFixedTree();
    }
    _looseEntries.clear();
    bool any = false;
    auto take = [&](const ColliderShape& shape) {
        _fixedCentersMin =
            any ? Vector3(glm::min(glm::vec3(_fixedCentersMin), glm::vec3(shape.center))) : shape.center;
        _fixedCentersMax =
            any ? Vector3(glm::max(glm::vec3(_fixedCentersMax), glm::vec3(shape.center))) : shape.center;
        any = true;
    };
    for (const Entry& entry : _fixedEntries) {
        if (entry.collider != nullptr) {
            take(*entry.shape);
        }
    }
    for (Collider* collider : _loose) {
        const ColliderShape& shape = collider->CachedWorldShape();
        _looseEntries.push_back({collider, nullptr, &shape, {}, {shape.boundsMin, shape.boundsMax}});
        take(shape);
    }
    _anyFixed = any;
}

void PhysicsWorld::BuildFixedTree() {
    _previousEntries.swap(_fixedEntries);
    _fixedEntries.clear();
    _fixedBounds.clear();
    auto add = [this](Collider& collider) {
        const ColliderShape& shape = collider.CachedWorldShape();
        const Bounds bounds{shape.boundsMin, shape.boundsMax};
        collider._inTree = true;
        collider._placeSlot = _fixedEntries.size();
        _fixedEntries.push_back({&collider, nullptr, &shape, {}, bounds});
        _fixedBounds.push_back(bounds);
    };
    for (const Entry& entry : _previousEntries) {
        if (entry.collider != nullptr) {
            add(*entry.collider);
        }
    }
    for (Collider* collider : _loose) {
        add(*collider);
    }
    _loose.clear();
    _leftTree = 0;
    _fixedTree.Build(_fixedBounds);
    ++_treeBuilds;
}

void PhysicsWorld::BuildMoving() {
    _moving.clear();
    _movingBodies.clear();
    Vector3 low = _fixedCentersMin;
    Vector3 high = _fixedCentersMax;
    bool any = _anyFixed;
    for (RigidBody* body : _bodies) {
        if (body->_members.empty()) {
            continue;
        }
        const std::size_t begin = _moving.size();
        for (Collider* collider : body->_members) {
            Entry entry{collider, body, &collider->CachedWorldShape(), {}, {}};
            const Vector3 moved = entry.shape->center - collider->_previousCenter;
            if (collider->_bodyStep != 0 && collider->_bodyStep + 1 == _step &&
                moved.magnitude() <= maxSweepDistance) {
                entry.motion = moved;
            }
            collider->_previousCenter = entry.shape->center;
            collider->_bodyStep = _step;
            entry.swept = {
                glm::min(glm::vec3(entry.shape->boundsMin), glm::vec3(entry.shape->boundsMin - entry.motion)),
                glm::max(glm::vec3(entry.shape->boundsMax),
                         glm::vec3(entry.shape->boundsMax - entry.motion))};
            if (!any) {
                low = high = entry.shape->center;
                any = true;
            }
            low = glm::min(glm::vec3(low), glm::vec3(entry.shape->center));
            high = glm::max(glm::vec3(high), glm::vec3(entry.shape->center));
            _moving.push_back(entry);
        }
        const std::size_t end = _moving.size();
        const int axis = SortBody(*body, begin, end);
        BodyEntries entries{body, begin, end, _moving[begin].swept, axis, 0.0f};
        for (std::size_t i = begin; i < end; ++i) {
            const Bounds& swept = _moving[i].swept;
            entries.swept.min = glm::min(glm::vec3(entries.swept.min), glm::vec3(swept.min));
            entries.swept.max = glm::max(glm::vec3(entries.swept.max), glm::vec3(swept.max));
            entries.widest = std::max(entries.widest, swept.max[axis] - swept.min[axis]);
        }
        _movingBodies.push_back(entries);
    }
    if (any) {
        _axis = SpreadAxis(high - low);
    }
}

int PhysicsWorld::SortBody(RigidBody& body, std::size_t begin, std::size_t end) {
    Vector3 low = _moving[begin].shape->center;
    Vector3 high = low;
    for (std::size_t i = begin; i < end; ++i) {
        low = glm::min(glm::vec3(low), glm::vec3(_moving[i].shape->center));
        high = glm::max(glm::vec3(high), glm::vec3(_moving[i].shape->center));
    }
    const int axis = SpreadAxis(high - low);
    auto before = [axis](const Entry& a, const Entry& b) {
        return a.swept.min[axis] < b.swept.min[axis] ||
               (a.swept.min[axis] == b.swept.min[axis] && a.collider->_serial < b.collider->_serial);
    };
    const auto first = _moving.begin() + static_cast<std::ptrdiff_t>(begin);
    const auto last = _moving.begin() + static_cast<std::ptrdiff_t>(end);
    if (axis != body._axis) {
        std::sort(first, last, before);
        body._axis = axis;
    } else {
        // The colliders keep their order from step to step, so an insertion sort is close to linear.
        for (auto i = first + 1; i < last; ++i) {
            for (auto j = i; j > first && before(*j, *(j - 1)); --j) {
                std::swap(*j, *(j - 1));
            }
        }
    }
    for (std::size_t i = begin; i < end; ++i) {
        Collider* collider = _moving[i].collider;
        body._members[i - begin] = collider;
        collider->_placeSlot = i - begin;
    }
    return axis;
}

void PhysicsWorld::FindContacts() {
    _touching.clear();
    _found.clear();
    _entered.clear();
    _exited.clear();
    for (const BodyEntries& body : _movingBodies) {
        MeetFixed(body);
    }
    for (std::size_t i = 0; i < _movingBodies.size(); ++i) {
        for (std::size_t j = i + 1; j < _movingBodies.size(); ++j) {
            if (_movingBodies[i].swept.Overlaps(_movingBodies[j].swept)) {
                MeetBody(_movingBodies[i], _movingBodies[j]);
            }
        }
    }
    std::sort(_found.begin(), _found.end(), [](const Found& x, const Found& y) {
        return std::tie(x.aStart, x.aSerial, x.bStart, x.bSerial) <
               std::tie(y.aStart, y.aSerial, y.bStart, y.bSerial);
    });
    for (const Found& found : _found) {
        _entered.push_back(_touching[found.contact]);
    }
    std::sort(_touching.begin(), _touching.end());
    // Contacts that ended: in the previous set, not in this one.
    std::set_difference(_contacts.begin(), _contacts.end(), _touching.begin(), _touching.end(),
                        std::back_inserter(_exited));
    _contacts.swap(_touching);
}

template <class Meet>
void PhysicsWorld::ForEachNear(const BodyEntries& body, const Bounds& bounds, Meet&& meet) const {
    // Every collider that can overlap starts within `widest` before the bounds' start.
    const int axis = body.axis;
    const float from = bounds.min[axis] - body.widest;
    const auto end = _moving.begin() + static_cast<std::ptrdiff_t>(body.end);
    auto at = std::lower_bound(_moving.begin() + static_cast<std::ptrdiff_t>(body.begin), end, from,
                               [axis](const Entry& e, float value) { return e.swept.min[axis] < value; });
    for (; at != end && at->swept.min[axis] <= bounds.max[axis]; ++at) {
        meet(*at);
    }
}

void PhysicsWorld::MeetFixed(const BodyEntries& body) {
    auto meet = [&](const Entry& fixed) {
        ForEachNear(body, fixed.swept, [&](const Entry& moving) { Consider(moving, fixed); });
    };
    _fixedTree.Query(body.swept, [&](std::uint32_t index) {
        if (_fixedEntries[index].collider != nullptr) {
            meet(_fixedEntries[index]);
        }
    });
    for (const Entry& fixed : _looseEntries) {
        if (fixed.swept.Overlaps(body.swept)) {
            meet(fixed);
        }
    }
}

void PhysicsWorld::MeetBody(const BodyEntries& first, const BodyEntries& second) {
    const bool firstSmaller = first.end - first.begin <= second.end - second.begin;
    const BodyEntries& smaller = firstSmaller ? first : second;
    const BodyEntries& larger = firstSmaller ? second : first;
    for (std::size_t i = smaller.begin; i < smaller.end; ++i) {
        const Entry& entry = _moving[i];
        ForEachNear(larger, entry.swept, [&](const Entry& other) {
            // Two bodies meet once, from the side of the first in sweep order.
            if (Before(entry, other)) {
                Consider(entry, other);
            } else {
                Consider(other, entry);
            }
        });
    }
}

bool PhysicsWorld::Before(const Entry& x, const Entry& y) const {
    return std::tie(x.swept.min[_axis], x.collider->_serial) <
           std::tie(y.swept.min[_axis], y.collider->_serial);
}

void PhysicsWorld::Consider(const Entry& moving, const Entry& other) {
    if ((!moving.collider->isTrigger && !other.collider->isTrigger) || !moving.swept.Overlaps(other.swept)) {
        return;
    }
    if (!ShapesMeetWhileMoving(*moving.shape, moving.motion - other.motion, *other.shape)) {
        return;
    }
    Contact contact{PairKey(moving.collider->_serial, other.collider->_serial),
                    Ref<Collider>(moving.collider), Ref<Collider>(other.collider)};
    _touching.push_back(contact);
    if (!std::binary_search(_contacts.begin(), _contacts.end(), contact)) {
        _found.push_back({moving.swept.min[_axis], moving.collider->_serial, other.swept.min[_axis],
                          other.collider->_serial, _touching.size() - 1});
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
        // A collider switched off and on again since has ended its old contacts silently.
        if (contact.a && contact.b && contact.a->isActiveAndEnabled() && contact.b->isActiveAndEnabled() &&
            PairKey(contact.a->_serial, contact.b->_serial) == contact.key) {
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
