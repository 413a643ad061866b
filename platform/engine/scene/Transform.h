#pragma once
// Position, rotation and scale relative to the parent, and the ordered children.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace eng {

class Transform : public Component {
public:
    Transform();
    /// For transforms of a kind the UI tells apart (RectTransform).
    explicit Transform(ComponentRole role);
    ~Transform() override = default;

    Transform* Parent() const { return parent_; }
    /// Moves under a new parent (null: a root of the object's scene), keeping the world pose
    /// when worldPositionStays.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root() const;
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    /// A direct child by name, or a path of names separated by "/".
    Transform* Find(const std::string& path) const;
    void DetachChildren();

    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& v) { localPosition_ = v; NoteChanged(); OnTransformChanged(); }
    const Quaternion& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) { localRotation_ = q; NoteChanged(); OnTransformChanged(); }
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& v) { localScale_ = v; NoteChanged(); OnTransformChanged(); }
    /// A value that changes (never to one used before) whenever this transform's world pose or
    /// its chain of parents changes, through its own setters or an ancestor's.
    uint64_t ChangeStamp() const { return changeStamp_; }
    /// A watched transform's changes also advance WatchedChangeCount().
    void SetWatched(bool value) { watched_ = value; }
    /// Advances whenever the world pose or the parents of a watched transform change.
    static uint64_t WatchedChangeCount();
    /// Advances whenever any transform gets another parent, another place among its siblings (or
    /// its scene's roots) or another scene, or is replaced.
    static uint64_t HierarchyChangeCount();
    /// Advances whenever any transform is made or its world pose or parents change (the
    /// newest change stamp).
    static uint64_t ChangeCount();

    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 Position() const;
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 LossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    /// Moves by a vector in local space (selfSpace) or world space.
    void Translate(const Vector3& delta, bool selfSpace = true);
    /// Rotates by Euler angles in local space (selfSpace) or world space.
    void Rotate(const Vector3& euler, bool selfSpace = true);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3(0, 1, 0));
    /// Turns by angle degrees about a world axis through a world point (position and rotation).
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);

protected:
    /// Called after any local value changes (layout and caches of subclasses).
    virtual void OnTransformChanged() {}
    /// Copies the pose and hierarchy of another transform (used when the type is replaced).
    void TakeOver(Transform& old);

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Engine;
    static void CountHierarchyChange();
    void RemoveChild(Transform* child);
    /// Gives this transform and its descendants a new change stamp.
    void NoteChanged();
    void StampTree(uint64_t stamp, bool& watched);

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t changeStamp_;
    bool watched_ = false;
    // The world matrix and rotation as of the change stamp they were computed at (0: none): a
    // change here or above stamps this transform anew and clears both.
    mutable uint64_t worldStamp_ = 0;
    mutable uint64_t rotationStamp_ = 0;
    mutable Matrix4x4 world_;
    mutable Quaternion worldRotation_;
};

}  // namespace eng
