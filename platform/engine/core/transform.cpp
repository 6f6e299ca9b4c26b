/*
 * Keeps a tree of transforms and computes world values only when they are read. A change takes a
 * fresh number from one rising counter, stores it on the transform and hands it to the ancestors
 * as their descendant stamp; children are not touched. Reading a world value climbs to the root
 * and recomputes each cached matrix and rotation whose newest stamp on that path differs from the
 * cached one. World setters convert through the parent and end in the local setters. Sibling order
 * lives in the parent's child list, or in the scene's root list for objects without a parent.
 */
#include "platform/engine/core/transform.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/object_lifecycle.hpp"
#include "platform/engine/core/scene.hpp"
#include "platform/engine/core/world.hpp"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Stamps of changes, in the order they happened (the engine's objects live on one thread).
std::uint64_t s_lastStamp = 0;

// The first stamp is 1, so the 0 that UpdateWorldCache uses for a missing parent never wins the
// maximum.
std::uint64_t NextStamp() {
    return ++s_lastStamp;
}

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Moves `item` within `list` to `index`, clamped to the list. Items are mostly moved by a few places (rows
// of a long list placed at their index), so the search starts at the target and widens, and only the items
// between the two places shift: a move costs its distance, not the list's length.
template <class T>
void MoveTo(std::vector<T*>& list, T* item, int index) {
    if (list.empty()) {
        return;
    }
    const auto size = static_cast<std::ptrdiff_t>(list.size());
    const std::ptrdiff_t target = std::clamp<std::ptrdiff_t>(index, 0, size - 1);
    std::ptrdiff_t found = -1;
    // Looks right, then left, at growing distance until both sides leave the list. With five
    // items, target 3 and the item at 1, it tests 3, 4, 2 and then 1.
    for (std::ptrdiff_t distance = 0; found < 0 && (target - distance >= 0 || target + distance < size);
         ++distance) {
        if (target + distance < size && list[target + distance] == item) {
            found = target + distance;
        } else if (target - distance >= 0 && list[target - distance] == item) {
            found = target - distance;
        }
    }
    if (found < 0) {
        return;
    }
    const auto at = list.begin();
    // Rotating the span between both places shifts the items in between by one. In A B C D E,
    // moving index 1 to 3 gives A C D B E, and moving 3 to 1 gives A D B C E.
    if (found < target) {
        std::rotate(at + found, at + found + 1, at + target + 1);
    } else {
        std::rotate(at + target, at + found, at + found + 1);
    }
}

} // namespace

// _turnStamp copies _localStamp, so the class must declare _localStamp first: members are
// initialized in declaration order.
Transform::Transform(GameObject& owner)
    : _gameObject(&owner), _localStamp(NextStamp()), _turnStamp(_localStamp) {}

Transform::~Transform() = default;

Transform& Transform::root() {
    Transform* at = this;
    while (at->_parent != nullptr) {
        at = at->_parent;
    }
    return *at;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return _children[static_cast<std::size_t>(index)];
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at != nullptr; at = at->_parent) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) {
        return;
    }
    // IsChildOf counts the transform itself, so this one test rejects both cases. A cycle would
    // make the walks to the root endless.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("Cannot make an object a child of itself or of its own descendant", _gameObject);
        return;
    }
    // Read before detaching, because these values depend on the old chain of parents.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    Transform* formerParent = _parent;
    // Must come before AttachTo: for a child it fills in _scene from the old tree, and AttachTo
    // needs _scene to find the root list when the new parent is null. Index -1 appends there.
    DetachFromParent();
    AttachTo(parent, parent != nullptr ? parent->childCount() : -1);

    if (worldPositionStays) {
        if (_parent != nullptr) {
            _localPosition = _parent->InverseTransformPoint(worldPosition);
            _localRotation = Quaternion::Inverse(_parent->rotation()) * glm::quat(worldRotation);
            // Divides axis by axis: world scale 6 under parent scale 2 gives 3, and a zero parent
            // axis gives 0 instead of a division by zero. Shear from a rotated, unevenly scaled
            // parent cannot be expressed in a local scale, so the world shape may then differ.
            const Vector3 parentScale = _parent->lossyScale();
            _localScale = Vector3(parentScale.x != 0.0f ? worldScale.x / parentScale.x : 0.0f,
                                  parentScale.y != 0.0f ? worldScale.y / parentScale.y : 0.0f,
                                  parentScale.z != 0.0f ? worldScale.z / parentScale.z : 0.0f);
        } else {
            _localPosition = worldPosition;
            _localRotation = worldRotation;
            _localScale = worldScale;
        }
    }
    // Needed even when the local values were kept: the new stamp is newer than any cached one, so
    // this transform and its descendants recompute under the new parent.
    MarkWorldDirty();
    // What it left has lost a descendant that moved.
    for (Transform* at = formerParent; at != nullptr; at = at->_parent) {
        at->_descendantStamp = _localStamp;
    }
    ObjectLifecycle::RefreshHierarchy(*_gameObject);
    if (World* world = World::CurrentOrNull()) {
        world->NotifyTreeChanged(*_gameObject);
    }
}

void Transform::DetachFromParent() {
    if (_parent != nullptr) {
        auto& siblings = _parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        // A detached object becomes a root of the scene its tree belonged to.
        _gameObject->_scene = &_parent->_gameObject->scene();
        _parent = nullptr;
    } else if (_gameObject->_scene != nullptr) {
        // A root keeps its _scene after leaving the list, so AttachTo can put it back among the
        // same scene's roots.
        auto& roots = _gameObject->_scene->_roots;
        auto found = std::find(roots.begin(), roots.end(), _gameObject);
        if (found != roots.end()) {
            roots.erase(found);
        }
    }
}

void Transform::AttachTo(Transform* parent, int siblingIndex) {
    if (parent != nullptr) {
        _parent = parent;
        auto at = parent->_children.begin() + std::clamp(siblingIndex, 0, parent->childCount());
        parent->_children.insert(at, this);
        // An attached child has no scene pointer of its own; DetachFromParent restores it from the
        // parent's scene().
        _gameObject->_scene = nullptr;
        return;
    }
    // Requires _scene to be set. A negative index appends; others are clamped to the list.
    auto& roots = _gameObject->_scene->_roots;
    int count = static_cast<int>(roots.size());
    roots.insert(roots.begin() + (siblingIndex < 0 ? count : std::clamp(siblingIndex, 0, count)),
                 _gameObject);
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* siblings = _parent != nullptr ? &_parent->_children : nullptr;
    if (siblings != nullptr) {
        return static_cast<int>(std::find(siblings->begin(), siblings->end(), this) - siblings->begin());
    }
    if (_gameObject->_scene == nullptr) {
        return 0;
    }
    // An object missing from the list gets the number of roots, since std::find then returns the
    // end.
    const auto& roots = _gameObject->_scene->_roots;
    return static_cast<int>(std::find(roots.begin(), roots.end(), _gameObject) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (_parent != nullptr) {
        MoveTo(_parent->_children, this, index);
    } else if (_gameObject->_scene != nullptr) {
        MoveTo(_gameObject->_scene->_roots, _gameObject, index);
    }
}

void Transform::SetAsLastSibling() {
    // A huge index, which MoveTo clamps to the last place.
    SetSiblingIndex(1 << 30);
}

// Takes one name per step: "a/b" picks child a, then its child b. The first child with a matching
// name wins, with no return to a later sibling of the same name if the rest of the path fails. An
// empty path gives nullptr, not this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at != nullptr) {
        std::size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : at->_children) {
            if (child->_gameObject->name == segment) {
                next = child;
                break;
            }
        }
        at = next;
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

void Transform::SetLocalPosition(const Vector3& position) {
    if (!SameBits(position, _localPosition)) {
        _localPosition = position;
        // Passing false leaves _turnStamp alone, since a move turns nothing.
        MarkWorldDirty(false);
    }
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    AssignLocalRotation(glm::normalize(glm::quat(rotation)));
}

// Stores the rotation as given, so callers must pass one of unit length; otherwise localMatrix
// would pick up extra scale from it.
void Transform::AssignLocalRotation(const Quaternion& rotation) {
    if (!SameBits(rotation, _localRotation)) {
        _localRotation = rotation;
        MarkWorldDirty();
    }
}

void Transform::SetLocalScale(const Vector3& scale) {
    if (!SameBits(scale, _localScale)) {
        _localScale = scale;
        MarkWorldDirty();
    }
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetLocalPosition(position);
    SetLocalRotation(rotation);
}

Vector3 Transform::position() const {
    return Vector3(localToWorldMatrix()[3]);
}

Quaternion Transform::rotation() const {
    UpdateWorldCache();
    return _worldRotation;
}

Vector3 Transform::lossyScale() const {
    const Matrix4x4& m = localToWorldMatrix();
    // Undo the world rotation, then read the scale off the diagonal.
    glm::mat3 scaleAndShear = glm::mat3_cast(glm::inverse(glm::quat(rotation()))) * glm::mat3(m);
    // The off-diagonal terms are shear and are dropped. A root with scale (2, 3, 4) gives exactly
    // that back, up to rounding, whatever its rotation.
    return {scaleAndShear[0][0], scaleAndShear[1][1], scaleAndShear[2][2]};
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(_parent != nullptr ? _parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
    glm::quat world = glm::normalize(glm::quat(rotation));
    AssignLocalRotation(_parent != nullptr ? glm::inverse(glm::quat(_parent->rotation())) * world : world);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    // Either order gives the same result, as both conversions go through the parent and not
    // through this transform's own values.
    SetPosition(position);
    SetRotation(rotation);
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorldCache();
    return _localToWorld;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    // The 1 in w makes the translation count; TransformVector uses only the 3x3 part and so leaves
    // it out.
    return Vector3(localToWorldMatrix() * glm::vec4(glm::vec3(localPoint), 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    // Inverts the whole matrix on each call, which needs a nonzero scale on every axis up to the
    // root.
    return Vector3(worldToLocalMatrix() * glm::vec4(glm::vec3(worldPoint), 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& localDirection) const {
    return rotation() * glm::vec3(localDirection);
}

Vector3 Transform::InverseTransformDirection(const Vector3& worldDirection) const {
    return glm::inverse(glm::quat(rotation())) * glm::vec3(worldDirection);
}

Vector3 Transform::TransformVector(const Vector3& localVector) const {
    return glm::mat3(localToWorldMatrix()) * glm::vec3(localVector);
}

void Transform::Translate(const Vector3& delta, bool inWorldSpace) {
    // A local delta is turned but not scaled: (0, 0, 1) moves one world unit along this
    // transform's z axis even at scale 5.
    SetPosition(glm::vec3(position()) + glm::vec3(inWorldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDeg, bool inWorldSpace) {
    glm::quat turn = Quaternion::Euler(eulerDeg);
    // The side of the product picks the axes: the turn on the left acts about the world's axes, on
    // the right about the transform's own.
    if (inWorldSpace) {
        SetRotation(turn * glm::quat(rotation()));
    } else {
        SetLocalRotation(glm::quat(_localRotation) * turn);
    }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 direction = glm::vec3(worldPoint) - glm::vec3(position());
    // A point at this very position gives no direction, so the rotation is kept.
    if (direction.sqrMagnitude() > 0.0f) {
        SetRotation(Quaternion::LookRotation(direction, worldUp));
    }
}

std::uint64_t Transform::worldStamp() const {
    // The newest change on the way to the root: any change that can move this transform stamps one of them.
    std::uint64_t stamp = _localStamp;
    for (const Transform* at = _parent; at != nullptr; at = at->_parent) {
        stamp = std::max(stamp, at->_localStamp);
    }
    return stamp;
}

void Transform::MarkWorldDirty(bool turned) {
    _localStamp = NextStamp();
    if (turned) {
        _turnStamp = _localStamp;
    }
    // Costs the depth of the tree, not the number of descendants, which notice the newer stamp
    // when they are next read.
    for (Transform* at = _parent; at != nullptr; at = at->_parent) {
        at->_descendantStamp = _localStamp;
    }
}

Matrix4x4 Transform::localMatrix() const {
    // The rotation's columns scaled, the position beside them.
    glm::mat4 local = glm::mat4_cast(_localRotation);
    // Scaling the columns equals rotation times scale, so points are scaled first, then turned,
    // then moved.
    local[0] *= _localScale.x;
    local[1] *= _localScale.y;
    local[2] *= _localScale.z;
    local[3] = glm::vec4(glm::vec3(_localPosition), 1.0f);
    return local;
}

std::uint64_t Transform::UpdateWorldCache() const {
    // The parent is refreshed first because its cached values are used below, and its returned
    // stamp covers the rest of the way to the root. With own stamp 5, parent stamp 9 and a cache
    // made at 5, the maximum 9 differs and forces a new matrix.
    const std::uint64_t stamp = std::max(_localStamp, _parent != nullptr ? _parent->UpdateWorldCache() : 0);
    if (stamp == _cacheStamp) {
        return stamp;
    }
    const glm::mat4 local = localMatrix();
    if (_parent != nullptr) {
        _localToWorld = _parent->_localToWorld * local;
        // Chained apart from the matrix so that scale stays out of it; normalizing keeps rounding
        // errors from growing with depth.
        _worldRotation = glm::normalize(glm::quat(_parent->_worldRotation) * glm::quat(_localRotation));
    } else {
        _localToWorld = local;
        _worldRotation = _localRotation;
    }
    _cacheStamp = stamp;
    return stamp;
}

} // namespace engine
