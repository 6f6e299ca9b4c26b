#include "platform/engine/physics/physics_world.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/rigid_body.hpp"
#include "platform/engine/physics/shape_queries.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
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

// Rounding in the conversions between world and body space, kept on the safe side: far more than the few
// float steps a product of two matrices can lose, relative to the size of the numbers, and at least this.
constexpr float SLACK = 1e-4f;
constexpr float RELATIVE_SLACK = 1e-5f;
// Up to this many colliders, a body's are looked up one by one in the world rather than in its own space.
constexpr std::size_t FEW_MEMBERS = 4;

Bounds Union(const Bounds& a, const Bounds& b) {
    return {glm::min(glm::vec3(a.min), glm::vec3(b.min)), glm::max(glm::vec3(a.max), glm::vec3(b.max))};
}

Bounds Grown(const Bounds& bounds, float by) {
    return {bounds.min - Vector3(by), bounds.max + Vector3(by)};
}

// The world-aligned bounds of a box carried by `matrix`.
Bounds Carried(const Matrix4x4& matrix, const Bounds& box) {
    const glm::vec3 center = 0.5f * (glm::vec3(box.min) + glm::vec3(box.max));
    const glm::vec3 half = 0.5f * (glm::vec3(box.max) - glm::vec3(box.min));
    const glm::mat3 linear(matrix);
    const glm::vec3 placed = glm::vec3(matrix * glm::vec4(center, 1.0f));
    const glm::vec3 reach =
        glm::abs(linear[0]) * half.x + glm::abs(linear[1]) * half.y + glm::abs(linear[2]) * half.z;
    const glm::vec3 extent = glm::abs(placed) + reach;
    const float slack = SLACK + RELATIVE_SLACK * std::max({extent.x, extent.y, extent.z});
    return {placed - reach - glm::vec3(slack), placed + reach + glm::vec3(slack)};
}

// How far a body-space ball must grow to hold, carried back from the world, the world-aligned cube that
// holds the ball carried to the world: the square root of three for a turn, times the matrix's most
// stretch over its least.
float Inflation(const Matrix4x4& matrix) {
    const glm::mat3 linear(matrix);
    float least = std::numeric_limits<float>::max();
    float most = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float length = glm::length(linear[i]);
        least = std::min(least, length);
        most = std::max(most, length);
    }
    return least > 1e-6f ? 1.001f * std::sqrt(3.0f) * most / least : std::numeric_limits<float>::infinity();
}

bool Finite(const Bounds& bounds) {
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(bounds.min[i]) || !std::isfinite(bounds.max[i])) {
            return false;
        }
    }
    return true;
}

Vector3 Placed(const Matrix4x4& matrix, const Vector3& point) {
    return Vector3(matrix * glm::vec4(glm::vec3(point), 1.0f));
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
    collider._batch = nullptr;
    collider._placed = false;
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
    body._changed = true;
    body._lastStep = 0;
    _changedTrees.emplace_back(body.gameObject());
}

void PhysicsWorld::Remove(RigidBody& body) {
    std::erase(_bodies, &body);
    body._registered = false;
    // Its colliders find their body again at the next step (a parent's, or none).
    for (RigidBody::Member& member : body._members) {
        RememberLeaving(body, member);
        member.collider->_placed = false;
        member.collider->_body = nullptr;
        _unplaced.emplace_back(*member.collider);
    }
    body._members.clear();
}

void PhysicsWorld::BodyReshaped(RigidBody& body) {
    body._changed = true;
}

void PhysicsWorld::BatchReshaped(void* batch) {
    static_cast<FixedBatch*>(batch)->reshaped = true;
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
    _inStep = true;
    Compact();
    Resolve();
    RefreshFixed();
    StepBodies();
    FindContacts();
    _inStep = false;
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
    RigidBody::Member member{};
    member.collider = &collider;
    member.transform = &collider.transform();
    member.joinedStep = ChangeStep();
    if (collider._bodyStep != 0 && collider._bodyStep + 1 == member.joinedStep) {
        member.arrives = true;
        member.arrivedFrom = collider._previousCenter;
        if (body->_arrivalStep != member.joinedStep) {
            body->_arrivals.clear();
            body->_arrivalStep = member.joinedStep;
        }
        body->_arrivals.push_back(&collider);
    }
    body->_members.push_back(member);
    body->_changed = true;
}

void PhysicsWorld::RememberLeaving(RigidBody& body, const RigidBody::Member& member) {
    const std::uint64_t next = ChangeStep();
    if (body._lastStep != 0 && body._lastStep + 1 == next && !member.fresh) {
        const bool moved = member.movedStep == next;
        member.collider->_previousCenter =
            Placed(body._matrix, moved ? member.previousCenter : member.center);
        member.collider->_bodyStep = body._lastStep;
    }
}

void PhysicsWorld::Loosen(Collider& collider) {
    collider._batch = nullptr;
    collider._placeSlot = _loose.size();
    _loose.push_back(&collider);
}

void PhysicsWorld::Unplace(Collider& collider) {
    if (collider._body != nullptr) {
        RigidBody& body = *collider._body;
        RememberLeaving(body, body._members[collider._placeSlot]);
        std::erase(body._arrivals, &collider);
        body._members[collider._placeSlot] = body._members.back();
        body._members[collider._placeSlot].collider->_placeSlot = collider._placeSlot;
        body._members.pop_back();
        body._changed = true;
    } else if (collider._batch != nullptr) {
        auto& batch = *static_cast<FixedBatch*>(collider._batch);
        batch.slots[collider._placeSlot].collider = nullptr;
        --batch.live;
        collider._batch = nullptr;
    } else {
        Collider* last = _loose.back();
        _loose[collider._placeSlot] = last;
        last->_placeSlot = collider._placeSlot;
        _loose.pop_back();
    }
    collider._body = nullptr;
    collider._placed = false;
}

void PhysicsWorld::RefreshFixed() {
    bool any = false;
    auto take = [&](const Bounds& centers) {
        _fixedCenters = any ? Union(_fixedCenters, centers) : centers;
        any = true;
    };
    // A fixed volume that moved (or changed shape) since its batch was built leaves it for the loose ones;
    // a batch that lost most of its volumes, or is down to a few, hands the rest back too.
    for (const auto& batch : _batches) {
        if (batch->live == 0) {
            continue;
        }
        const bool dissolve = 2 * batch->live <= batch->slots.size() || 2 * batch->live <= MOST_LOOSE;
        const Transform* anchor = batch->anchor.get();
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
                slot.collider = nullptr;
                --batch->live;
            }
        }
        if (batch->live > 0) {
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
        _looseEntries.push_back({collider, nullptr, &shape, {}, {shape.boundsMin, shape.boundsMax}});
        take({shape.center, shape.center});
    }
    _anyFixed = any;
}

void PhysicsWorld::BuildBatch() {
    auto batch = std::make_unique<FixedBatch>();
    for (Collider* collider : _loose) {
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

template <class Meet>
void PhysicsWorld::ForEachFixed(const Bounds& bounds, Meet&& meet, bool changedOnly) {
    for (const auto& batch : _batches) {
        if (changedOnly && batch->builtStep != _step) {
            continue;
        }
        batch->tree.Query(bounds, [&](std::uint32_t index) {
            // Still as when the batch was built (checked this step), so its kept shape holds.
            if (Collider* collider = batch->slots[index].collider) {
                meet(Entry{collider, nullptr, &collider->_shape, {}, batch->bounds[index]});
            }
        });
    }
    for (const Entry& fixed : _looseEntries) {
        if (fixed.swept.Overlaps(bounds)) {
            meet(fixed);
        }
    }
}

bool PhysicsWorld::RefreshMembers(RigidBody& body) {
    const Transform& own = body.transform();
    if (!body._changed && own.descendantStamp() == body._seenStamp) {
        return false;
    }
    ++_pass;
    // Only a member that changed shape, joined or left marks the body changed: else no shape is read.
    const bool reshaped = body._changed;
    bool moved = reshaped;
    body._seenStamp = own.descendantStamp();
    body._changed = false;
    std::vector<RigidBody::Member>& members = body._members;
    if (members.empty()) {
        return moved;
    }
    // One pass works out what changed, what the members fill and whether they are still in order.
    const std::uint64_t step = ChangeStep();
    const int axis = body._axis;
    constexpr float FAR = std::numeric_limits<float>::infinity();
    glm::vec3 least(FAR);
    glm::vec3 most(-FAR);
    glm::vec3 low(FAR);
    glm::vec3 high(-FAR);
    float span = 0.0f;
    float mostReach = 0.0f;
    bool sorted = true;
    for (std::size_t i = 0; i < members.size(); ++i) {
        RigidBody::Member& member = members[i];
        moved = RefreshMember(body, member, step, reshaped) || moved;
        least = glm::min(least, glm::vec3(member.center));
        most = glm::max(most, glm::vec3(member.center));
        float reach = member.reach;
        if (member.movedStep == step) {
            reach = std::max(reach, member.previousReach);
            low = glm::min(low, glm::vec3(member.previousCenter));
            high = glm::max(high, glm::vec3(member.previousCenter));
            span = std::max(span, Vector3(member.center - member.previousCenter).magnitude());
        }
        mostReach = std::max(mostReach, reach);
        if (i > 0 && (member.center[axis] < members[i - 1].center[axis] ||
                      (member.center[axis] == members[i - 1].center[axis] &&
                       member.collider->_serial < members[i - 1].collider->_serial))) {
            sorted = false;
        }
    }
    if (!moved) {
        return false;
    }
    const int spread = SpreadAxis(most - least);
    if (!sorted || spread != axis) {
        SortMembers(body, spread);
    }
    body._centers = {glm::min(least, low), glm::max(most, high)};
    body._span = span;
    body._mostReach = mostReach;
    body._bodyBounds = Grown(body._centers, mostReach);
    return true;
}

std::uint32_t PhysicsWorld::FrameOf(RigidBody& body, const Transform& parent) {
    std::vector<RigidBody::Frame>& frames = body._frames;
    auto found = std::find_if(frames.begin(), frames.end(),
                              [&](const RigidBody::Frame& frame) { return frame.parent == &parent; });
    if (found == frames.end()) {
        if (frames.size() >= RigidBody::MOST_FRAMES) {
            // Parents come and go: start again, and let every member find its own.
            frames.clear();
            for (RigidBody::Member& member : body._members) {
                member.frame = RigidBody::NO_FRAME;
            }
        }
        frames.push_back({&parent});
        found = frames.end() - 1;
        found->chainStamp = ~std::uint64_t{0};
    }
    RigidBody::Frame& frame = *found;
    if (frame.checkedPass != _pass) {
        frame.checkedPass = _pass;
        const Transform& bodyTransform = body.transform();
        std::uint64_t chain = 0;
        for (const Transform* up = &parent; up != &bodyTransform; up = up->parent()) {
            chain = std::max(chain, up->localStamp());
        }
        if (chain != frame.chainStamp) {
            frame.chainStamp = chain;
            Matrix4x4 toBody{1.0f};
            for (const Transform* up = &parent; up != &bodyTransform; up = up->parent()) {
                toBody = up->localMatrix() * toBody;
            }
            if (glm::mat3(toBody) != glm::mat3(frame.toBody) || frame.version == 0) {
                ++frame.turnVersion;
            }
            frame.toBody = toBody;
            ++frame.version;
        }
    }
    return static_cast<std::uint32_t>(found - frames.begin());
}

bool PhysicsWorld::RefreshMember(RigidBody& body, RigidBody::Member& member, std::uint64_t step,
                                 bool mayReshape) {
    const Transform& at = *member.transform;
    const bool onBody = &at == &body.transform();
    std::uint32_t frame = RigidBody::NO_FRAME;
    bool reshaped = member.fresh || (mayReshape && member.shapeVersion != member.collider->_shapeVersion);
    if (!onBody) {
        const RigidBody::Frame* known =
            member.frame < body._frames.size() ? &body._frames[member.frame] : nullptr;
        frame = known != nullptr && known->parent == at.parent() && known->checkedPass == _pass
                    ? member.frame
                    : FrameOf(body, *at.parent());
        const RigidBody::Frame& space = body._frames[frame];
        // A parent that only moved carries its members' shapes along; one that turned reshapes them.
        reshaped = reshaped || frame != member.frame || member.frameTurnVersion != space.turnVersion ||
                   member.turnStamp != at.turnStamp();
        if (!reshaped && member.ownStamp == at.localStamp() && member.frameVersion == space.version) {
            return false;
        }
    } else if (!reshaped) {
        return false;
    }
    // The first change since the last step keeps where the member was at that step.
    if (member.movedStep != step) {
        member.previousCenter = member.center;
        member.previousReach = member.reach;
        member.movedStep = step;
    }
    static const Matrix4x4 IDENTITY{1.0f};
    const Matrix4x4& parentToBody = onBody ? IDENTITY : body._frames[frame].toBody;
    if (reshaped) {
        Collider& collider = *member.collider;
        const ColliderShape shape =
            collider.ShapeAt(onBody ? parentToBody : Matrix4x4(parentToBody * at.localMatrix()));
        member.center = shape.center;
        member.offset = shape.center - Placed(parentToBody, at.localPosition());
        member.reach =
            shape.kind == ColliderShape::Kind::Sphere ? shape.radius : shape.halfExtents.magnitude();
        member.frame = frame;
        member.frameTurnVersion = onBody ? 0 : body._frames[frame].turnVersion;
        member.turnStamp = at.turnStamp();
        member.shapeVersion = collider._shapeVersion;
        if (member.fresh) {
            member.previousCenter = member.center;
            member.previousReach = member.reach;
            member.fresh = false;
        }
    } else {
        // Only its own place changed: the shape moves with it.
        member.center = Placed(parentToBody, at.localPosition()) + member.offset;
    }
    member.ownStamp = at.localStamp();
    member.frameVersion = onBody ? 0 : body._frames[frame].version;
    return true;
}

void PhysicsWorld::SortMembers(RigidBody& body, int axis) {
    std::vector<RigidBody::Member>& members = body._members;
    auto before = [axis](const RigidBody::Member& a, const RigidBody::Member& b) {
        return a.center[axis] < b.center[axis] ||
               (a.center[axis] == b.center[axis] && a.collider->_serial < b.collider->_serial);
    };
    if (axis != body._axis) {
        std::sort(members.begin(), members.end(), before);
        body._axis = axis;
    } else {
        // Members keep their order from step to step, so an insertion sort is close to linear.
        for (auto i = members.begin() + 1; i < members.end(); ++i) {
            for (auto j = i; j > members.begin() && before(*j, *(j - 1)); --j) {
                std::swap(*j, *(j - 1));
            }
        }
    }
    for (std::size_t i = 0; i < members.size(); ++i) {
        members[i].collider->_placeSlot = i;
    }
}

PhysicsWorld::BodyStep PhysicsWorld::StepOf(RigidBody& body, const Matrix4x4& before, bool sweeps) const {
    const Matrix4x4& now = body.transform().localToWorldMatrix();
    const Bounds& box = body._bodyBounds;
    BodyStep step{&body, Union(Carried(now, box), Carried(before, box)), now, before, {}, 0.0f, 0.0f, sweeps};
    if (body._members.size() <= FEW_MEMBERS) {
        return step; // looked up in the world
    }
    // The body's move carries its points farthest at a corner of what its members fill.
    float farthest = 0.0f;
    if (now != before) {
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 point((corner & 1) != 0 ? box.max.x : box.min.x,
                                (corner & 2) != 0 ? box.max.y : box.min.y,
                                (corner & 4) != 0 ? box.max.z : box.min.z);
            farthest = std::max(farthest, Vector3(Placed(now, point) - Placed(before, point)).magnitude());
        }
    }
    const glm::mat3 linear(now);
    const float least = std::min({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
    step.toBody = glm::inverse(glm::mat4(now));
    step.inflation = Inflation(now);
    step.sweep = least > 1e-6f ? std::sqrt(3.0f) * farthest / least + SLACK + RELATIVE_SLACK * farthest
                               : std::numeric_limits<float>::infinity();
    return step;
}

void PhysicsWorld::StepBodies() {
    _stepped.clear();
    Bounds centers = _fixedCenters;
    bool any = _anyFixed;
    for (RigidBody* body : _bodies) {
        if (body->_members.empty()) {
            continue;
        }
        const bool reshaped = RefreshMembers(*body);
        const Matrix4x4& now = body->transform().localToWorldMatrix();
        const bool sweeps = body->_lastStep != 0 && body->_lastStep + 1 == _step;
        const std::uint64_t stamp = body->transform().worldStamp();
        body->_stillSteps = sweeps && !reshaped && stamp == body->_lastStamp ? body->_stillSteps + 1 : 0;
        body->_lastStamp = stamp;
        if (body->_stillSteps >= 2) {
            body->_restingStep = _step;
        }
        const Matrix4x4 before = sweeps ? body->_matrix : now;
        body->_matrix = now;
        body->_lastStep = _step;
        BodyStep& step = _stepped.emplace_back(StepOf(*body, before, sweeps));
        if (body->_arrivalStep == _step) {
            for (Collider* arrival : body->_arrivals) {
                step.swept = Union(step.swept, MemberEntry(step, body->_members[arrival->_placeSlot]).swept);
            }
        }
        const Bounds placed = Carried(now, body->_centers);
        centers = any ? Union(centers, placed) : placed;
        any = true;
    }
    if (any) {
        _axis = SpreadAxis(centers.max - centers.min);
    }
}

template <class Meet>
void PhysicsWorld::ForEachMember(const BodyStep& step, const Bounds& world, Meet&& meet) {
    const RigidBody& body = *step.body;
    if (body._members.size() <= FEW_MEMBERS) {
        // A body of a few colliders is cheaper to look at in the world.
        for (const RigidBody::Member& member : body._members) {
            if (MemberEntry(step, member).swept.Overlaps(world)) {
                meet(member);
            }
        }
        return;
    }
    if (!Finite(world) || !std::isfinite(step.inflation) || !std::isfinite(step.sweep)) {
        for (const RigidBody::Member& member : body._members) {
            meet(member);
        }
        return;
    }
    // A member's swept world bounds lie in the world cube around where it is now that holds its ball and
    // its move since the previous step (its own, and the body's at most); carried back to body space, that
    // cube lies in a ball grown by the inflation. Members whose grown balls reach the world box as the body
    // sees it now may touch it.
    const Bounds near = Carried(step.toBody, world);
    const int axis = body._axis;
    const float grow = step.inflation * (body._mostReach + body._span) + step.sweep;
    const std::uint64_t changeStep = ChangeStep();
    auto at =
        std::lower_bound(body._members.begin(), body._members.end(), near.min[axis] - grow,
                         [axis](const RigidBody::Member& m, float value) { return m.center[axis] < value; });
    for (; at != body._members.end() && at->center[axis] <= near.max[axis] + grow; ++at) {
        if (at->arrives && at->joinedStep == changeStep) {
            continue;
        }
        const bool moved = at->movedStep == changeStep;
        const float reach = moved ? std::max(at->reach, at->previousReach) +
                                        Vector3(at->center - at->previousCenter).magnitude()
                                  : at->reach;
        if (Grown({at->center, at->center}, step.inflation * reach + step.sweep).Overlaps(near)) {
            meet(*at);
        }
    }
    // Those that arrived from another body sweep from there: they are looked at in the world.
    if (body._arrivalStep == changeStep) {
        for (Collider* arrival : body._arrivals) {
            const RigidBody::Member& member = body._members[arrival->_placeSlot];
            if (MemberEntry(step, member).swept.Overlaps(world)) {
                meet(member);
            }
        }
    }
}

PhysicsWorld::Entry PhysicsWorld::MemberEntry(const BodyStep& step, const RigidBody::Member& member) const {
    Collider& collider = *member.collider;
    Entry entry{&collider, step.body, &collider.CachedWorldShape(), {}, {}};
    if (_inStep && member.sweptStep == _step) {
        entry.motion = member.motion;
        entry.swept = member.swept;
        return entry;
    }
    std::optional<Vector3> previous;
    if (member.joinedStep != _step) {
        if (step.sweeps) {
            previous = Placed(step.before, member.movedStep == _step ? member.previousCenter : member.center);
        }
    } else if (member.arrives) {
        previous = member.arrivedFrom;
    }
    if (previous) {
        const Vector3 moved = entry.shape->center - *previous;
        if (moved.magnitude() <= maxSweepDistance) {
            entry.motion = moved;
        }
    }
    entry.swept = {
        glm::min(glm::vec3(entry.shape->boundsMin), glm::vec3(entry.shape->boundsMin - entry.motion)),
        glm::max(glm::vec3(entry.shape->boundsMax), glm::vec3(entry.shape->boundsMax - entry.motion))};
    if (_inStep) {
        member.sweptStep = _step;
        member.motion = entry.motion;
        member.swept = entry.swept;
    }
    return entry;
}

void PhysicsWorld::FindContacts() {
    _touching.clear();
    _found.clear();
    _entered.clear();
    _exited.clear();
    KeepRestingContacts();
    for (const BodyStep& body : _stepped) {
        MeetFixed(body);
    }
    // Bodies meet where their swept bounds overlap: swept along x, so only neighbours are compared.
    _sweepOrder.resize(_stepped.size());
    std::iota(_sweepOrder.begin(), _sweepOrder.end(), std::size_t{0});
    std::sort(_sweepOrder.begin(), _sweepOrder.end(), [this](std::size_t a, std::size_t b) {
        return _stepped[a].swept.min.x < _stepped[b].swept.min.x;
    });
    for (std::size_t i = 0; i < _sweepOrder.size(); ++i) {
        const BodyStep& first = _stepped[_sweepOrder[i]];
        for (std::size_t j = i + 1; j < _sweepOrder.size(); ++j) {
            const BodyStep& second = _stepped[_sweepOrder[j]];
            if (second.swept.min.x > first.swept.max.x) {
                break;
            }
            if (first.swept.Overlaps(second.swept)) {
                MeetBody(first, second);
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

void PhysicsWorld::KeepRestingContacts() {
    for (const Contact& contact : _contacts) {
        Collider* a = contact.a.get();
        Collider* b = contact.b.get();
        if (a == nullptr || b == nullptr || PairKey(a->_serial, b->_serial) != contact.key) {
            continue;
        }
        Collider& member = a->_body != nullptr ? *a : *b;
        Collider& fixed = a->_body != nullptr ? *b : *a;
        if (member._body == nullptr || member._body->_restingStep != _step || fixed._body != nullptr ||
            !fixed._placed || fixed._batch == nullptr ||
            static_cast<const FixedBatch*>(fixed._batch)->builtStep == _step ||
            (!member.isTrigger && !fixed.isTrigger)) {
            continue;
        }
        _touching.push_back(contact);
    }
}

void PhysicsWorld::MeetFixed(const BodyStep& body) {
    // A resting body keeps its contacts with the fixed volumes that did not move either.
    const bool resting = body.body->_restingStep == _step;
    ForEachFixed(
        body.swept,
        [&](const Entry& fixed) {
            ForEachMember(body, fixed.swept, [&](const RigidBody::Member& member) {
                Consider(MemberEntry(body, member), fixed);
            });
        },
        resting);
}

void PhysicsWorld::MeetBody(const BodyStep& first, const BodyStep& second) {
    const bool firstSmaller = first.body->_members.size() <= second.body->_members.size();
    const BodyStep& smaller = firstSmaller ? first : second;
    const BodyStep& larger = firstSmaller ? second : first;
    for (const RigidBody::Member& member : smaller.body->_members) {
        const Entry entry = MemberEntry(smaller, member);
        if (!entry.swept.Overlaps(larger.swept)) {
            continue;
        }
        ForEachMember(larger, entry.swept, [&](const RigidBody::Member& near) {
            const Entry other = MemberEntry(larger, near);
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
                                                float maxDistance, int layerMask, bool hitTriggers) {
    const Vector3 unit = direction.normalized();
    if (unit.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) {
        return std::nullopt;
    }
    // What changed since the last step is placed first, as the next step would place it.
    Compact();
    Resolve();
    RefreshFixed();
    Bounds along{origin, origin};
    if (std::isfinite(maxDistance)) {
        along = Union(along, {origin + unit * maxDistance, origin + unit * maxDistance});
    } else {
        const float far = std::numeric_limits<float>::infinity();
        along = {Vector3(-far), Vector3(far)};
    }
    std::optional<RaycastHit> nearest;
    auto test = [&](Collider& collider, const ColliderShape& shape) {
        if (collider.isTrigger && !hitTriggers) {
            return;
        }
        const int layer = collider.gameObject().layer;
        if (layer == Layers::IGNORE_RAYCAST || ((static_cast<unsigned>(layerMask) >> layer) & 1u) == 0) {
            return;
        }
        const auto hit = RayEnters(shape, origin, unit);
        if (!hit || hit->distance > maxDistance) {
            return;
        }
        if (!nearest || hit->distance < nearest->distance ||
            (hit->distance == nearest->distance && collider._slot < nearest->collider->_slot)) {
            nearest = RaycastHit{&collider, origin + unit * hit->distance, hit->normal, hit->distance};
        }
    };
    ForEachFixed(along, [&](const Entry& fixed) { test(*fixed.collider, *fixed.shape); });
    for (RigidBody* body : _bodies) {
        if (body->_members.empty()) {
            continue;
        }
        RefreshMembers(*body);
        const Matrix4x4& now = body->transform().localToWorldMatrix();
        if (!Carried(now, body->_bodyBounds).Overlaps(along)) {
            continue;
        }
        ForEachMember(StepOf(*body, now, false), along, [&](const RigidBody::Member& member) {
            test(*member.collider, member.collider->CachedWorldShape());
        });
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
