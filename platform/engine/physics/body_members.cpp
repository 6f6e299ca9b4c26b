// The bodies of a physics world in their own space: their members, what changed below them, their steps.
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

// Leaves on the collider the world position its centre had at the body's last step. This needs a
// body that took part in the step just before the one ChangeStep names, and a member whose shape
// has been read at least once.
void PhysicsWorld::RememberLeaving(RigidBody& body, const RigidBody::Member& member) {
    const std::uint64_t next = ChangeStep();
    if (body._lastStep != 0 && body._lastStep + 1 == next && !member.fresh) {
        // A member already refreshed for this step has its new place in center, so the old one
        // comes from previousCenter.
        const bool moved = member.movedStep == next;
        member.collider->_previousCenter =
            Placed(body._matrix, moved ? member.previousCenter : member.center);
        member.collider->_bodyStep = body._lastStep;
    }
}

// Brings the members' body-space places, their order and the body's bounds up to date, and returns
// whether something changed. Two cheap checks, the changed flag and the stamp of the transforms
// below the body, let an untouched body leave at once.
bool PhysicsWorld::RefreshMembers(RigidBody& body) {
    const Transform& own = body.transform();
    if (!body._changed && own.descendantStamp() == body._seenStamp) {
        return false;
    }
    // A new pass number makes FrameOf check a parent's chain again, once for the members that
    // share it.
    ++_pass;
    // Only a member that changed shape, joined or left marks the body changed: else no shape is read.
    const bool reshaped = body._changed;
    // Starts true for a changed body: a member that left alters the bounds even if none of the
    // remaining ones moved.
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
        // The call stands before the ||, so it runs for every member; the other way round, the
        // first change would skip the rest.
        moved = RefreshMember(body, member, step, reshaped) || moved;
        least = glm::min(least, glm::vec3(member.center));
        most = glm::max(most, glm::vec3(member.center));
        float reach = member.reach;
        // A member that moved in this step also counts with its old centre and reach, so the
        // bounds cover both ends of its move.
        if (member.movedStep == step) {
            reach = std::max(reach, member.previousReach);
            low = glm::min(low, glm::vec3(member.previousCenter));
            high = glm::max(high, glm::vec3(member.previousCenter));
            span = std::max(span, Vector3(member.center - member.previousCenter).magnitude());
        }
        mostReach = std::max(mostReach, reach);
        // Equal centres are ordered by serial, the same rule SortMembers uses, so the order does
        // not depend on chance.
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
    // If no member moved in this step, low and high are still infinite and drop out of the min and
    // max.
    body._centers = {glm::min(least, low), glm::max(most, high)};
    body._span = span;
    body._mostReach = mostReach;
    body._bodyBounds = Grown(body._centers, mostReach);
    return true;
}

// Finds or makes the body's entry for one parent transform, which holds the matrix from that
// parent's space to the body's. Members under the same parent share it, so the chain of transforms
// is walked once per pass and not once per member. The parent must be the body or lie below it, or
// the walks up would not end there.
std::uint32_t PhysicsWorld::FrameOf(RigidBody& body, const Transform& parent) {
    std::vector<RigidBody::Frame>& frames = body._frames;
    auto found = std::find_if(frames.begin(), frames.end(),
                              [&](const RigidBody::Frame& frame) { return frame.parent == &parent; });
    if (found == frames.end()) {
        if (frames.size() >= RigidBody::MOST_FRAMES) {
            // Parents come and go: start again, and let every member find its own.
            frames.clear();
            // New entries count their versions from the start again, so an index kept from before
            // could match the wrong parent by accident.
            for (RigidBody::Member& member : body._members) {
                member.frame = RigidBody::NO_FRAME;
            }
        }
        frames.push_back({&parent});
        found = frames.end() - 1;
        // A stamp no real chain is expected to have, so the matrix is worked out on first use.
        found->chainStamp = ~std::uint64_t{0};
    }
    RigidBody::Frame& frame = *found;
    if (frame.checkedPass != _pass) {
        frame.checkedPass = _pass;
        const Transform& bodyTransform = body.transform();
        std::uint64_t chain = 0;
        for (const Transform* up = &parent; up != &bodyTransform; up = up->parent()) {
            // The highest local stamp between the parent and the body stands for the whole chain.
            // When the parent is the body itself, the chain is 0 and the matrix stays the
            // identity.
            chain = std::max(chain, up->localStamp());
        }
        if (chain != frame.chainStamp) {
            frame.chainStamp = chain;
            Matrix4x4 toBody{1.0f};
            for (const Transform* up = &parent; up != &bodyTransform; up = up->parent()) {
                // Each step up multiplies from the left: for a parent A inside B inside the body,
                // the result is B * A.
                toBody = up->localMatrix() * toBody;
            }
            // Only a change in the turning and scaling part raises turnVersion; a plain shift
            // raises version alone, which lets members keep their shapes.
            if (glm::mat3(toBody) != glm::mat3(frame.toBody) || frame.version == 0) {
                ++frame.turnVersion;
            }
            frame.toBody = toBody;
            ++frame.version;
        }
    }
    return static_cast<std::uint32_t>(found - frames.begin());
}

// Refreshes one member by the cheapest way that holds: nothing when its stamps match, a shifted
// centre when only places changed, or a newly read shape. Returns whether the member changed.
bool PhysicsWorld::RefreshMember(RigidBody& body, RigidBody::Member& member, std::uint64_t step,
                                 bool mayReshape) {
    const Transform& at = *member.transform;
    const bool onBody = &at == &body.transform();
    std::uint32_t frame = RigidBody::NO_FRAME;
    bool reshaped = member.fresh || (mayReshape && member.shapeVersion != member.collider->_shapeVersion);
    if (!onBody) {
        const RigidBody::Frame* known =
            member.frame < body._frames.size() ? &body._frames[member.frame] : nullptr;
        // The remembered entry is good only if it was already checked in this pass; otherwise
        // FrameOf brings it up to date.
        frame = known != nullptr && known->parent == at.parent() && known->checkedPass == _pass
                    ? member.frame
                    : FrameOf(body, *at.parent());
        // Taken after FrameOf, which can grow the array and move its entries.
        const RigidBody::Frame& space = body._frames[frame];
        // A parent that only moved carries its members' shapes along; one that turned reshapes them.
        reshaped = reshaped || frame != member.frame || member.frameTurnVersion != space.turnVersion ||
                   member.turnStamp != at.turnStamp();
        if (!reshaped && member.ownStamp == at.localStamp() && member.frameVersion == space.version) {
            return false;
        }
    } else if (!reshaped) {
        // A member on the body's own transform stays put in body space, so only a new shape can
        // change it.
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
        // The gap between the transform's place and the shape's centre, both in body space. It
        // stays true until something turns or scales: place 2 and centre 2.5 give 0.5, and a move
        // to 4 then puts the centre at 4.5 without reading the shape.
        member.offset = shape.center - Placed(parentToBody, at.localPosition());
        // Radius of a ball around the centre that holds the shape; for a box this is half its
        // diagonal, so half extents 3, 4 and 0 give 5.
        member.reach =
            shape.kind == ColliderShape::Kind::Sphere ? shape.radius : shape.halfExtents.magnitude();
        member.frame = frame;
        member.frameTurnVersion = onBody ? 0 : body._frames[frame].turnVersion;
        member.turnStamp = at.turnStamp();
        member.shapeVersion = collider._shapeVersion;
        // Before its first shape a member has no real earlier place, so the values saved above are
        // replaced and it starts without motion.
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

// Puts the members in order of their centres along the axis and tells each collider its new slot.
// Needs at least one member, which RefreshMembers makes sure of by returning early.
void PhysicsWorld::SortMembers(RigidBody& body, int axis) {
    std::vector<RigidBody::Member>& members = body._members;
    auto before = [axis](const RigidBody::Member& a, const RigidBody::Member& b) {
        return a.center[axis] < b.center[axis] ||
               (a.center[axis] == b.center[axis] && a.collider->_serial < b.collider->_serial);
    };
    // Along another axis the old order says little, so a full sort is used.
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
        // Slots are how a collider finds its member again, as StepBodies does for arrivals, so
        // they must follow every reordering.
        members[i].collider->_placeSlot = i;
    }
}

// Describes one body's move in this step: the world bounds it sweeps and, for bodies with many
// members, how far to widen searches made in body space. The result keeps pointers to `before` and
// to the body's matrix, so both must outlive it.
PhysicsWorld::BodyStep PhysicsWorld::StepOf(RigidBody& body, const Matrix4x4& now, const Matrix4x4& before,
                                            bool sweeps) const {
    const Bounds& box = body._bodyBounds;
    BodyStep step{&body, Union(Carried(now, box), Carried(before, box)), &before, &body._toBody, 0.0f, 0.0f,
                  sweeps};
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
            // The shift of a point between the two matrices is linear in the point, so its length
            // is greatest at a corner of the box.
            farthest = std::max(farthest, Vector3(Placed(now, point) - Placed(before, point)).magnitude());
        }
    }
    const glm::mat3 linear(now);
    const float least = std::min({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
    body._toBody = glm::inverse(glm::mat4(now));
    step.inflation = Inflation(now);
    // Turns the world distance into a body-space one by dividing by the smallest scale: a move of
    // 2 at scale 0.5 gives about 6.93 plus the slack. A body flattened to almost nothing gets an
    // endless sweep, as no finite one is sure to do.
    step.sweep = least > 1e-6f ? std::sqrt(3.0f) * farthest / least + SLACK + RELATIVE_SLACK * farthest
                               : std::numeric_limits<float>::infinity();
    return step;
}

// Goes through the bodies once per step: refreshes members, decides whether the body moved,
// records its bounds for the step, and finally picks the axis along which the centres spread most.
void PhysicsWorld::StepBodies() {
    _stepped.clear();
    Bounds centers = _fixedCenters;
    bool any = _anyFixed;
    for (RigidBody* body : _bodies) {
        // A skipped body keeps its old _lastStep, so after a gap it starts again without a sweep.
        if (body->_members.empty()) {
            continue;
        }
        const bool reshaped = RefreshMembers(*body);
        const bool sweeps = body->_lastStep != 0 && body->_lastStep + 1 == _step;
        const std::uint64_t stamp = body->transform().worldStamp();
        const bool still = sweeps && !reshaped && stamp == body->_lastStamp;
        body->_stillSteps = still ? body->_stillSteps + 1 : 0;
        body->_lastStamp = stamp;
        if (body->_stillSteps >= 2) {
            body->_restingStep = _step;
        }
        // Must run before _matrix is overwritten below, as that still holds the previous step's
        // placement. A body that was not in the previous step gets its current matrix, so it shows
        // no motion.
        body->_previousMatrix = sweeps ? body->_matrix : body->transform().localToWorldMatrix();
        if (!still) {
            body->_matrix = body->transform().localToWorldMatrix();
        }
        body->_lastStep = _step;
        const Matrix4x4& now = body->_matrix;
        const Matrix4x4& before = body->_previousMatrix;
        const bool resting = body->_restingStep == _step && body->_members.size() <= FEW_MEMBERS;
        // The second still step works out the bounds and stores them; from the third on they are
        // reused.
        if (resting && body->_stillSteps > 2) {
            // As still as at the previous step: what was worked out then holds.
            _stepped.push_back({body, body->_restingSwept, &before, &body->_toBody, 0.0f, 0.0f, sweeps});
            centers = any ? Union(centers, body->_restingCenters) : body->_restingCenters;
            any = true;
            continue;
        }
        BodyStep& step = _stepped.emplace_back(StepOf(*body, now, before, sweeps));
        // Members that arrived in this step may come from outside the body's own sweep, so their
        // paths are added to it.
        if (body->_arrivalStep == _step) {
            for (Collider* arrival : body->_arrivals) {
                step.swept = Union(step.swept, MemberEntry(step, body->_members[arrival->_placeSlot]).swept);
            }
        }
        const Bounds placed = Carried(now, body->_centers);
        if (resting) {
            body->_restingSwept = step.swept;
            body->_restingCenters = placed;
        }
        // Until something has been counted, centers holds no meaningful box and must be replaced,
        // not joined.
        centers = any ? Union(centers, placed) : placed;
        any = true;
    }
    if (any) {
        _axis = SpreadAxis(centers.max - centers.min);
    }
}

// Builds a member's world shape with its motion since the last step and the bounds swept on the
// way. Within a step the answer is stored on the member, so asking again is cheap.
PhysicsWorld::Entry PhysicsWorld::MemberEntry(const BodyStep& step, const RigidBody::Member& member) const {
    Collider& collider = *member.collider;
    Entry entry{&collider, &collider.CachedWorldShape(), {}, {}};
    if (_inStep && member.sweptStep == _step) {
        entry.motion = member.motion;
        entry.swept = member.swept;
        return entry;
    }
    std::optional<Vector3> previous;
    if (member.joinedStep != _step) {
        if (step.sweeps) {
            // Places the old body-space centre with the old matrix, so the motion covers both the
            // body's move and the member's own.
            previous =
                Placed(*step.before, member.movedStep == _step ? member.previousCenter : member.center);
        }
    } else if (member.arrives) {
        // A member that joined in this step has no earlier place in this body; if it arrives from
        // elsewhere, arrivedFrom is used instead.
        previous = member.arrivedFrom;
    }
    if (previous) {
        const Vector3 moved = entry.shape->center - *previous;
        // A longer jump is not recorded as motion, so the path in between is not swept.
        if (moved.magnitude() <= maxSweepDistance) {
            entry.motion = moved;
        }
    }
    // Joins the bounds now with the same bounds moved back: 4 to 6 after a motion of 3 was 1 to 3,
    // giving 1 to 6.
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

} // namespace engine
