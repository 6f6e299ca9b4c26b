/*
 * Finds which colliders touch at each physics step and sends trigger enter and exit calls to their
 * objects. Adding colliders and bodies or changing the object tree only queues work; the next step
 * or ray cast settles which body each collider moves with, or whether it is a fixed volume. A step
 * then refreshes the fixed volumes, steps the bodies, builds a new sorted contact set and compares
 * it with the previous one. Handlers are called last, when the new set is already in place. Ray
 * casts share the placement and the same two searches, over fixed volumes and over a body's
 * members.
 */
#include "platform/engine/physics/physics_world.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/bounds_math.hpp"
#include "platform/engine/physics/rigid_body.hpp"
#include "platform/engine/physics/shape_queries.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

namespace engine {

using namespace bounds_math;

namespace {

// The smaller serial goes in the upper half, so serials 3 and 7 give the same key in either order.
// Add hands out a new serial each time, so a key also tells one enabling of a collider from the
// next.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

void SendEnter(Collider& receiver, Collider& other) {
    GameObject& own = receiver.gameObject();
    own.SendTriggerEnter(other);
    // As the rider's stack needs: the body's object hears the contacts of its children's colliders too.
    if (RigidBody* body = receiver.attachedRigidbody(); body != nullptr && &body->gameObject() != &own) {
        // Reached only when the body sits on another object; otherwise one object would hear the
        // same contact twice.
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
    // The world may already be gone when its physics is destroyed, and then there is no stepper to
    // clear.
    if (World* world = World::CurrentOrNull()) {
        world->SetPhysicsStepper(nullptr);
    }
}

// Only registers the collider and queues it. Its owner is looked up in Resolve, when the bodies
// and parents of that moment are known.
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
        // The entry is emptied, not erased, so the _slot of every other collider stays right until
        // Compact closes the holes. A queued entry in _unplaced may stay too, as Resolve skips
        // colliders that aren't registered.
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
    // Colliders at or below this object may belong to another body or be fixed so far, so the
    // whole tree is resolved again.
    _changedTrees.emplace_back(body.gameObject());
}

void PhysicsWorld::Remove(RigidBody& body) {
    std::erase(_bodies, &body);
    body._registered = false;
    // Its colliders find their body again at the next step (a parent's, or none).
    for (RigidBody::Member& member : body._members) {
        RememberLeaving(body, member);
        // Unplace isn't used here: it would shuffle the member list during this loop, and the list
        // is cleared as a whole below.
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
    // A new size or centre leaves the transform stamps as they were, so without this flag
    // RefreshFixed would take the batch as unchanged.
    static_cast<FixedBatch*>(batch)->reshaped = true;
}

void PhysicsWorld::OnTreeChanged(GameObject& object) {
    _changedTrees.emplace_back(object);
}

bool PhysicsWorld::Registered(const Collider& collider) const {
    // A removed collider keeps its old _slot, which may now lie past the end or belong to another
    // collider, so both the range and the entry are checked.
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
                // With a body that is unregistered or doesn't detect collisions the search ends
                // here with nullptr: the collider becomes a fixed volume, even if a body further
                // up is active.
                return body._registered && body.detectCollisions ? &body : nullptr;
            }
        }
    }
    return nullptr;
}

// The order matters: Resolve fills _loose and the members, RefreshFixed batches what is loose, and
// FindContacts reads the stepped bodies and fixed entries. Deliver comes last because handlers may
// add, remove or move colliders, which must not happen while those lists are being walked.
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
    // Erasing keeps the remaining order, so the slot comparison that settles equal ray distances
    // gives the same winner afterwards.
    std::erase(_colliders, nullptr);
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        _colliders[i]->_slot = i;
    }
    _holes = 0;
}

void PhysicsWorld::Resolve() {
    for (RigidBody* body : _bodies) {
        // OwnerOf depends on detectCollisions, so a switch found by comparing with the last seen
        // value sends the body's tree through the owner search again.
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
    // Colliders already placed by the tree walk above come through here without effect, since
    // Place returns early when the owner is the same.
    for (const Ref<Collider>& unplaced : _unplaced) {
        if (Collider* collider = unplaced.get(); collider != nullptr && Registered(*collider)) {
            Place(*collider, OwnerOf(*collider));
        }
    }
    _unplaced.clear();
}

// Each collider asks OwnerOf for itself instead of inheriting an answer from this walk, so a
// nested body keeps its own colliders. An inactive child is skipped with everything below it.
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
    // _placed has to be tested as well, because a null _body stands both for a fixed volume and
    // for a collider not placed yet.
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
    // A collider that moved with another body in the step just before sweeps on from where it was
    // then. If it last moved in step 41 and joins in step 42, it arrives; if it joins in step 43,
    // the gap is too long and it starts afresh. Zero means there is no such step.
    if (collider._bodyStep != 0 && collider._bodyStep + 1 == member.joinedStep) {
        member.arrives = true;
        member.arrivedFrom = collider._previousCenter;
        // The first arrival of a step drops the list left from an earlier one.
        if (body->_arrivalStep != member.joinedStep) {
            body->_arrivals.clear();
            body->_arrivalStep = member.joinedStep;
        }
        body->_arrivals.push_back(&collider);
    }
    body->_members.push_back(member);
    body->_changed = true;
}

// Only adds to the loose list. A caller that takes the collider out of a batch must empty its slot
// and lower the live count itself, as RefreshFixed does.
void PhysicsWorld::Loosen(Collider& collider) {
    collider._batch = nullptr;
    collider._placeSlot = _loose.size();
    _loose.push_back(&collider);
}

// Takes the collider out of whichever of the three places holds it. Member and loose lists fill
// the gap with their last element and correct that element's _placeSlot; a batch slot is only
// emptied, since the tree refers to slots by index.
void PhysicsWorld::Unplace(Collider& collider) {
    if (collider._body != nullptr) {
        RigidBody& body = *collider._body;
        // Must come before the member is overwritten below.
        RememberLeaving(body, body._members[collider._placeSlot]);
        // ForEachMember uses an arrival's _placeSlot as an index into this body's members, so a
        // collider that has left must not remain listed.
        std::erase(body._arrivals, &collider);
        body._members[collider._placeSlot] = body._members.back();
        // If the leaving collider is itself the last member, this and the line above change
        // nothing and the pop removes it.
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

// Calls `meet` with each live fixed volume whose bounds reach the box, through the trees for
// batches and one by one for the loose. With changedOnly, batches from earlier steps are left out,
// but loose volumes are still tested.
template <class Meet>
void PhysicsWorld::ForEachFixed(const Bounds& bounds, Meet&& meet, bool changedOnly) {
    for (const auto& batch : _batches) {
        if (changedOnly && batch->builtStep != _step) {
            continue;
        }
        batch->tree.Query(bounds, [&](std::uint32_t index) {
            // Still as when the batch was built (checked this step), so its kept shape holds.
            if (Collider* collider = batch->slots[index].collider) {
                meet(Entry{collider, &collider->_shape, {}, batch->bounds[index]});
            }
        });
    }
    for (const Entry& fixed : _looseEntries) {
        if (fixed.swept.Overlaps(bounds)) {
            meet(fixed);
        }
    }
}

// Calls `meet` with the members that may touch the world box, by one of three routes: a plain look
// at a small body, every member when the numbers aren't finite, or a search in body space along
// one axis. The result can hold members that don't touch, so callers test the shapes themselves.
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
    // An unlimited ray passes an infinite box. Carrying that into body space can multiply infinity
    // by zero, and the resulting NaN would make the comparisons below drop members.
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
    const Bounds near = Carried(*step.toBody, world);
    const int axis = body._axis;
    // A margin wide enough for the largest member, used to pick the range; each member is then
    // tested with its own reach. With a margin of 2 and a box from 10 to 14 on the axis, centres
    // from 8 to 16 are looked at.
    const float grow = step.inflation * (body._mostReach + body._span) + step.sweep;
    const std::uint64_t changeStep = ChangeStep();
    // The binary search relies on the members being sorted by their centre along _axis.
    auto at =
        std::lower_bound(body._members.begin(), body._members.end(), near.min[axis] - grow,
                         [axis](const RigidBody::Member& m, float value) { return m.center[axis] < value; });
    for (; at != body._members.end() && at->center[axis] <= near.max[axis] + grow; ++at) {
        // Arrivals are handled after the loop; taking them here too would report them twice.
        if (at->arrives && at->joinedStep == changeStep) {
            continue;
        }
        const bool moved = at->movedStep == changeStep;
        // A ball around the present centre must also hold the member where it was before. With a
        // reach of 1 and a move of 3 it needs 4, as the old ball's far side lies 3 + 1 away.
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

// Builds this step's contacts in _touching while _contacts still holds the previous set. What
// Consider doesn't find there becomes an enter, and what is left only in the old set becomes an
// exit.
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
            // The order is by lowest x, so all later bodies start beyond this one too. If the
            // first spans x from 0 to 5, a body starting at 6 ends the scan.
            if (second.swept.min.x > first.swept.max.x) {
                break;
            }
            // KeepRestingContacts has already carried over what two resting bodies share; testing
            // them again would add those contacts twice.
            const bool bothRest = first.body->_restingStep == _step && second.body->_restingStep == _step;
            if (!bothRest && first.swept.Overlaps(second.swept)) {
                MeetBody(first, second);
            }
        }
    }
    // Enters go out by position along the axis, with serials for ties, so their order doesn't
    // depend on the order in which the pairs were tested.
    std::sort(_found.begin(), _found.end(), [](const Found& x, const Found& y) {
        return std::tie(x.aStart, x.aSerial, x.bStart, x.bSerial) <
               std::tie(y.aStart, y.aSerial, y.bStart, y.bSerial);
    });
    for (const Found& found : _found) {
        // Copied before _touching is sorted, because `contact` is an index into its present order.
        _entered.push_back(_touching[found.contact]);
    }
    // Both the set difference below and the binary search in the next step's Consider need this
    // order.
    std::sort(_touching.begin(), _touching.end());
    // Contacts that ended: in the previous set, not in this one.
    std::set_difference(_contacts.begin(), _contacts.end(), _touching.begin(), _touching.end(),
                        std::back_inserter(_exited));
    _contacts.swap(_touching);
}

// Carries over contacts whose two sides stayed put, without testing shapes. A contact passed over
// here isn't lost yet: it is either found again by the tests that follow or counted as ended.
void PhysicsWorld::KeepRestingContacts() {
    for (const Contact& contact : _contacts) {
        Collider* a = contact.a.get();
        Collider* b = contact.b.get();
        // A different key means that one side has left and joined again since, so this is no
        // longer the same contact.
        if (a == nullptr || b == nullptr || PairKey(a->_serial, b->_serial) != contact.key) {
            continue;
        }
        // isTrigger can be switched at any time, and a contact needs a trigger on at least one
        // side.
        if ((!a->isTrigger && !b->isTrigger) || !a->_placed || !b->_placed) {
            continue;
        }
        if (a->_body != nullptr && b->_body != nullptr) {
            // Two resting bodies: neither moved, so what touched still does.
            if (a->_body->_restingStep == _step && b->_body->_restingStep == _step) {
                _touching.push_back(contact);
            }
            continue;
        }
        const Collider& member = a->_body != nullptr ? *a : *b;
        const Collider& fixed = a->_body != nullptr ? *b : *a;
        // Only a fixed volume in a batch from an earlier step is known to have stood still. Loose
        // volumes and a batch built in this step are tested again by MeetFixed, so keeping them
        // here would list them twice.
        if (member._body == nullptr || member._body->_restingStep != _step || fixed._batch == nullptr ||
            static_cast<const FixedBatch*>(fixed._batch)->builtStep == _step) {
            continue;
        }
        _touching.push_back(contact);
    }
}

void PhysicsWorld::MeetFixed(const BodyStep& body) {
    // A resting body keeps its contacts with the fixed volumes that did not move either.
    const bool resting = body.body->_restingStep == _step;
    // New batches are appended, so the last one tells whether any was built in this step.
    if (resting && _looseEntries.empty() && (_batches.empty() || _batches.back()->builtStep != _step)) {
        return;
    }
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
    // Walking the smaller body keeps the number of searches low: 3 members against 500 take three
    // searches in the larger one, not 500.
    const bool firstSmaller = first.body->_members.size() <= second.body->_members.size();
    const BodyStep& smaller = firstSmaller ? first : second;
    const BodyStep& larger = firstSmaller ? second : first;
    for (const RigidBody::Member& member : smaller.body->_members) {
        const Entry entry = MemberEntry(smaller, member);
        // A member that doesn't reach the other body's bounds as a whole needs no search.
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

// The serial settles equal positions, so a pair comes out the same way round whichever body was
// walked.
bool PhysicsWorld::Before(const Entry& x, const Entry& y) const {
    return std::tie(x.swept.min[_axis], x.collider->_serial) <
           std::tie(y.swept.min[_axis], y.collider->_serial);
}

// The tests run from cheap to costly: trigger flags, swept bounds, then the shapes themselves. A
// contact that passes is recorded as touching, and as found if the previous step didn't have it.
void PhysicsWorld::Consider(const Entry& moving, const Entry& other) {
    if ((!moving.collider->isTrigger && !other.collider->isTrigger) || !moving.swept.Overlaps(other.swept)) {
        return;
    }
    // Only the relative motion matters, so the other shape is taken as still: moves of 3 and 1
    // along x become a move of 2 for the first.
    if (!ShapesMeetWhileMoving(*moving.shape, moving.motion - other.motion, *other.shape)) {
        return;
    }
    Contact contact{PairKey(moving.collider->_serial, other.collider->_serial),
                    Ref<Collider>(moving.collider), Ref<Collider>(other.collider)};
    _touching.push_back(contact);
    // _contacts is still the previous step's sorted set at this point, as it is swapped only at
    // the end of FindContacts.
    if (!std::binary_search(_contacts.begin(), _contacts.end(), contact)) {
        _found.push_back({moving.swept.min[_axis], moving.collider->_serial, other.swept.min[_axis],
                          other.collider->_serial, _touching.size() - 1});
    }
}

// All enters of a step go out before its first exit. A contact with a side that is destroyed or
// disabled by then is passed over without a call.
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

// Brings placement up to date, then tests the colliders near the ray and keeps the nearest hit. It
// works on the colliders as they are now, not on their positions at the last step.
std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, int layerMask, bool hitTriggers) {
    const Vector3 unit = direction.normalized();
    // Written as a negation so that a NaN distance is refused along with negative ones.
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
        // Multiplying the direction by infinity would give NaN wherever a component is zero, so
        // the box is set to cover everything instead.
        const float far = std::numeric_limits<float>::infinity();
        along = {Vector3(-far), Vector3(far)};
    }
    std::optional<RaycastHit> nearest;
    auto test = [&](Collider& collider, const ColliderShape& shape) {
        if (collider.isTrigger && !hitTriggers) {
            return;
        }
        const int layer = collider.gameObject().layer;
        // Layer 5 passes when bit 5, value 32, is set in the mask. Layers::IGNORE_RAYCAST is
        // refused whatever the mask says.
        if (layer == Layers::IGNORE_RAYCAST || ((static_cast<unsigned>(layerMask) >> layer) & 1u) == 0) {
            return;
        }
        const auto hit = RayEnters(shape, origin, unit);
        if (!hit || hit->distance > maxDistance) {
            return;
        }
        // At equal distances the collider earlier in the list wins, so the answer doesn't depend
        // on the order in which batches, loose volumes and bodies are visited.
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
        // Done before the body's bounds and its sorted members are used, as both must match the
        // present members.
        RefreshMembers(*body);
        const Matrix4x4& now = body->transform().localToWorldMatrix();
        // The body's own bounds, carried to the world, rule it out as a whole before any member is
        // looked at.
        if (!Carried(now, body->_bodyBounds).Overlaps(along)) {
            continue;
        }
        ForEachMember(StepOf(*body, now, now, false), along, [&](const RigidBody::Member& member) {
            // The body may have moved since the last step, so the shape comes from
            // CachedWorldShape, which rebuilds it if the transform has changed.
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
    // Looked up on every call, so it follows whichever world is current.
    return World::Current().Extension<PhysicsWorld>();
}

} // namespace engine
