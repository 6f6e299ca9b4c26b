#pragma once

#include "platform/engine/base/object.hpp"
#include "platform/engine/math/math.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Position, rotation and scale of a game object relative to its parent, and its place in the hierarchy.
// World values are computed from the parents on demand and cached. A change stamps the transform alone
// (moving a parent does not visit its descendants); a cached world value is checked against the stamps of its
// parents when it is read. A setter that gives every bit of a value the same value changes nothing.
class Transform : public Object {
public:
    explicit Transform(GameObject& owner);
    ~Transform() override;

    GameObject& gameObject() const { return *_gameObject; }

    // Hierarchy
    Transform* parent() const { return _parent; }
    Transform& root();
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    // With worldPositionStays the world position, rotation and scale are kept; otherwise the local ones.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A child by name, or a deeper descendant by a path of names separated by '/' ("Panel/Button").
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    // Local values
    const Vector3& localPosition() const { return _localPosition; }
    const Quaternion& localRotation() const { return _localRotation; }
    const Vector3& localScale() const { return _localScale; }
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalPosition(const Vector3& position);
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalScale(const Vector3& scale);
    void SetLocalEulerAngles(const Vector3& eulerDeg) { SetLocalRotation(Quaternion::Euler(eulerDeg)); }
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    // World values
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    // The world scale as far as a scale vector can express it (exact without rotated non-uniform parents).
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetEulerAngles(const Vector3& eulerDeg) { SetRotation(Quaternion::Euler(eulerDeg)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const { return rotation() * glm::vec3(Vector3::forward()); }
    Vector3 right() const { return rotation() * glm::vec3(Vector3::right()); }
    Vector3 up() const { return rotation() * glm::vec3(Vector3::up()); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    // Rotation only: direction vectors keep their length.
    Vector3 TransformDirection(const Vector3& localDirection) const;
    Vector3 InverseTransformDirection(const Vector3& worldDirection) const;
    // Rotation and scale, no translation.
    Vector3 TransformVector(const Vector3& localVector) const;

    // Differs from any earlier value whenever the world matrix may have changed since: a cheap test for
    // whatever is derived from the world values. Visits the parents, computes nothing.
    std::uint64_t worldStamp() const;
    // Differs from any earlier value whenever this transform's own local values or its parent changed.
    std::uint64_t localStamp() const { return _localStamp; }
    // The same for its local rotation and scale (and parent) alone: not for its local position.
    std::uint64_t turnStamp() const { return _turnStamp; }
    // The newest local stamp of any of its descendants: unchanged while nothing below it moved.
    std::uint64_t descendantStamp() const { return _descendantStamp; }
    // Translation x rotation x scale of the local values.
    Matrix4x4 localMatrix() const;

    void Translate(const Vector3& delta, bool inWorldSpace = false);
    void Rotate(const Vector3& eulerDeg, bool inWorldSpace = false);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());

private:
    friend class GameObject;
    friend class World;
    friend class ObjectLifecycle;
    friend class Instantiator;

    void AssignLocalRotation(const Quaternion& rotation);
    // Stamps the local values as changed (`turned`: the rotation, the scale or the parent too).
    void MarkWorldDirty(bool turned = true);
    // Brings the cached world values up to date, parents first; returns the world stamp.
    std::uint64_t UpdateWorldCache() const;
    void DetachFromParent();
    void AttachTo(Transform* parent, int siblingIndex);

    GameObject* _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::one();

    std::uint64_t _localStamp;
    std::uint64_t _turnStamp;
    std::uint64_t _descendantStamp = 0;
    mutable std::uint64_t _cacheStamp = 0; // the world stamp the cached values were computed at
    mutable Matrix4x4 _localToWorld{1.0f};
    mutable Quaternion _worldRotation;
};

} // namespace engine
