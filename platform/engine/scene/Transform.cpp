/*
 * Keeps each transform's local pose and derives the world pose from it on demand. Setters write
 * the local value, call NoteChanged, then the OnTransformChanged hook, in that order, so the hook
 * never reads a stale cache. NoteChanged stamps the whole subtree, and the cached world matrix and
 * rotation count as valid only while their stamp matches. Reparenting and reordering also edit the
 * scene's root list, since objects without a parent are listed there.
 */
#include "platform/engine/scene/Transform.h"

#include <algorithm>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Scene.h"

namespace eng {
namespace {

// Only compared: caches note the counts they were built at.
uint64_t g_stamps = 0;
uint64_t g_watchedChanges = 0;
uint64_t g_hierarchyChanges = 0;

}  // namespace

// The counter is raised before use, so stamps start at 1 and 0 stays free to mean nothing cached.
Transform::Transform() : changeStamp_(++g_stamps) {}

Transform::Transform(ComponentRole role) : Component(role), changeStamp_(++g_stamps) {}

uint64_t Transform::WatchedChangeCount() { return g_watchedChanges; }

uint64_t Transform::HierarchyChangeCount() { return g_hierarchyChanges; }

uint64_t Transform::ChangeCount() { return g_stamps; }

void Transform::CountHierarchyChange() { ++g_hierarchyChanges; }

// The subtree shares one stamp and counts once: moving a parent with three watched children
// advances the watched count by 1.
void Transform::NoteChanged() {
    bool watched = false;
    StampTree(++g_stamps, watched);
    if (watched) ++g_watchedChanges;
}

void Transform::StampTree(uint64_t stamp, bool& watched) {
    changeStamp_ = stamp;
    worldStamp_ = rotationStamp_ = 0;
    watched = watched || watched_;
    for (Transform* c : children_) c->StampTree(stamp, watched);
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

static std::vector<SceneObject*>* RootsOf(SceneObject* object) {
    return object->GetScene() ? const_cast<std::vector<SceneObject*>*>(&object->GetScene()->GetRootSceneObjects()) : nullptr;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    auto* roots = RootsOf(Owner());
    if (!roots) return 0;
    auto it = std::find(roots->begin(), roots->end(), Owner());
    return static_cast<int>(it - roots->begin());
}

// The index counts after removal: moving A to 1 in [A, B, C] leaves [B, C] and then gives [B, A,
// C]. Too large an index is clamped to the end.
template <class V, class T> static void MoveTo(V& list, T item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    const auto from = it - list.begin();
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
    if (from != index) ++g_hierarchyChanges;  // the order of siblings is part of the hierarchy
}

void Transform::SetSiblingIndex(int index) {
    if (parent_)
        MoveTo(parent_->children_, this, index);
    else if (auto* roots = RootsOf(Owner()))
        MoveTo(*roots, Owner(), index);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// A transform counts as its own child here, which lets SetParent refuse the transform itself as
// well as its descendants.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// For "A/B" the loop looks for A, then moves start to 2 and looks for B under it. The first match
// at each level is final: if two children are named A and only the second holds B, the result is
// null. Inactive children match too.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->Owner()->Name() == part) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

void Transform::RemoveChild(Transform* child) { std::erase(children_, child); }

void Transform::DetachChildren() {
    // Copied because each SetParent removes an entry from children_ during the loop.
    auto children = children_;
    for (Transform* c : children) c->SetParent(nullptr, true);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Cannot parent '" + Name() + "' under its own descendant '" + parent->Name() + "'");
        return;
    }
    SceneObject* object = Owner();
    bool wasActive = object->ActiveInHierarchy();
    // World values come from the current parent chain, so they must be read before parent_
    // changes.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();

    if (parent_)
        parent_->RemoveChild(this);
    else if (auto* roots = RootsOf(object))
        std::erase(*roots, object);

    parent_ = parent;
    ++g_hierarchyChanges;
    NoteChanged();
    if (parent) {
        parent->children_.push_back(this);
        // RootsOf above needs the old scene, so it may change only now. A detached object keeps
        // its scene.
        object->SetSceneRecursive(parent->Owner()->GetScene());
    } else if (auto* roots = RootsOf(object)) {
        roots->push_back(object);
    }

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Scale is divided per axis: world 2 under parent 4 gives local 0.5. A zero parent axis
        // keeps the world value instead of dividing by zero.
        Vector3 ps = parent ? parent->LossyScale() : Vector3(1, 1, 1);
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        SetLocalScale(Vector3(div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)));
    } else {
        OnTransformChanged();
    }
    // Last, so that callbacks see the finished links and pose.
    if (wasActive != object->ActiveInHierarchy()) object->PropagateActive(wasActive);
}

void Transform::TakeOver(Transform& old) {
    localPosition_ = old.localPosition_;
    localRotation_ = old.localRotation_;
    localScale_ = old.localScale_;
    parent_ = old.parent_;
    children_ = std::move(old.children_);
    old.children_.clear();
    for (Transform* c : children_) c->parent_ = this;
    // Replaced in place, so sibling order is kept. A root needs no such step, as root lists hold
    // objects, not transforms.
    if (parent_) std::replace(parent_->children_.begin(), parent_->children_.end(), &old, this);
    old.parent_ = nullptr;
    ++g_hierarchyChanges;
    NoteChanged();
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    // No need to look upward: a change in an ancestor would have stamped this transform too.
    if (worldStamp_ == changeStamp_) return world_;
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    world_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
    worldStamp_ = changeStamp_;
    return world_;
}

Matrix4x4 Transform::WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

Vector3 Transform::Position() const {
    return parent_ ? parent_->LocalToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
    localPosition_ = parent_ ? parent_->WorldToLocalMatrix().MultiplyPoint3x4(world) : world;
    NoteChanged();
    OnTransformChanged();
}

Quaternion Transform::Rotation() const {
    if (rotationStamp_ == changeStamp_) return worldRotation_;
    worldRotation_ = parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
    rotationStamp_ = changeStamp_;
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->Rotation()) * world : world;
    NoteChanged();
    OnTransformChanged();
}

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s = Vector3(s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z);
    return s;
}

// The hook runs twice, and the first time it sees the new position with the old rotation.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::Forward() const { return Rotation() * Vector3(0, 0, 1); }
Vector3 Transform::Right() const { return Rotation() * Vector3(1, 0, 0); }
Vector3 Transform::Up() const { return Rotation() * Vector3(0, 1, 0); }

Vector3 Transform::TransformPoint(const Vector3& p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return WorldToLocalMatrix().MultiplyPoint3x4(p); }
// Directions are only rotated, so length is kept; points and vectors go through the matrix and
// take on scale.
Vector3 Transform::TransformDirection(const Vector3& d) const { return Rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(Rotation()) * d; }
Vector3 Transform::TransformVector(const Vector3& v) const { return LocalToWorldMatrix().MultiplyVector(v); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const { return WorldToLocalMatrix().MultiplyVector(v); }

void Transform::Translate(const Vector3& delta, bool selfSpace) {
    SetPosition(Position() + (selfSpace ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& euler, bool selfSpace) {
    Quaternion q = Quaternion::Euler(euler);
    // Multiplying on the right turns about the transform's own axes, on the left about world axes.
    if (selfSpace)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * Rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    const Quaternion q = Quaternion::AngleAxis(angle, axis);
    // The offset from the point is turned: from (3,0,0), 180 degrees about Y through (1,0,0) turns
    // (2,0,0) into (-2,0,0) and lands at (-1,0,0).
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 dir = worldPosition - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

}  // namespace eng
