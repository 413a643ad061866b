/*
 * Keeps a transform's local position and its anchor layout in step, in both directions. Layout
 * setters first adopt the current position, then change a field and relayout, which writes the
 * local position and usually continues into the children. Position changes from elsewhere arrive
 * through OnTransformChanged, which works the anchored position back out of them. The applying_
 * flag keeps the class's own writes from being taken for outside ones, and rects are computed on
 * demand up the parent chain.
 */
#include "platform/ui/canvas/RectTransform.h"

#include "platform/engine/scene/SceneObject.h"

namespace eng {

namespace {

uint64_t HandleOf(const Transform* t) { return t ? t->GetHandle() : 0; }

Vector2 XY(const Vector3& v) { return {v.x, v.y}; }

}  // namespace

// Runs once, on first use, and takes the position the transform already has as its layout. Setters
// call it before touching anchors or pivot, since the anchored position must be measured against
// the old values.
void RectTransform::Adopt() const {
    if (adopted_) return;
    adopted_ = true;
    layoutParent_ = HandleOf(Parent());
    lastLocal_ = XY(LocalPosition());
    anchoredPosition_ = lastLocal_ - AnchorReference(ParentRect());
}

Vector2 RectTransform::AnchorReference(const Rect& p) const {
    auto along = [&](int i) {
        // With a parent rect starting at -400 and 800 wide, anchors 0.25 to 0.75 and pivot 0 give
        // a = 0.25 and a reference of -200.
        float a = anchorMin_[i] + (anchorMax_[i] - anchorMin_[i]) * pivot_[i];
        return p.Position()[i] + p.Size()[i] * a;
    };
    return {along(0), along(1)};
}

Rect RectTransform::ParentRect() const {
    const RectTransform* p = Of(Parent());
    // GetRect asks for the parent rect in turn, so this recurses upwards until a parent is not a
    // RectTransform.
    return p ? p->GetRect() : Rect();
}

Rect RectTransform::GetRect() const {
    Vector2 ps = ParentRect().Size();
    // A parent 800 wide, anchors 0 to 1 and a sizeDelta of -20 give a width of 780; with pivot 0.5
    // the rect starts at -390.
    Vector2 size = ps * (anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect(-(pivot_ * size), size);
}

void RectTransform::Relayout(bool children) {
    Adopt();
    Vector2 target = AnchorReference(ParentRect()) + anchoredPosition_;
    Vector3 lp = LocalPosition();
    // While this is set, OnTransformChanged returns at once and does not derive the anchored
    // position again from a position just computed from it.
    applying_ = true;
    SetLocalPosition(Vector3(target.x, target.y, lp.z));
    applying_ = false;
    lastLocal_ = target;
    layoutParent_ = HandleOf(Parent());
    if (children) RelayoutChildren();
}

void RectTransform::RelayoutChildren() {
    // A child with a plain transform is skipped together with everything below it.
    for (int i = 0; i < ChildCount(); ++i)
        if (RectTransform* c = Of(GetChild(i))) c->Relayout();
}

void RectTransform::OnTransformChanged() {
    if (applying_) return;
    // The first change seen sets the starting layout, so there is no earlier anchored position to
    // preserve.
    if (!adopted_) {
        Adopt();
        RelayoutChildren();
        return;
    }
    Vector2 local = XY(LocalPosition());
    uint64_t ph = HandleOf(Parent());
    uint64_t previousParent = layoutParent_;
    if (ph != layoutParent_) {
        // Re-parented: an unchanged local position means the caller did not keep the world pose.
        bool keepAnchored = local == lastLocal_;
        layoutParent_ = ph;
        if (keepAnchored) {
            Relayout();
            return;
        }
    }
    // The position was set directly, or the world pose was kept under a new parent, so the
    // anchored position absorbs the difference.
    anchoredPosition_ = local - AnchorReference(ParentRect());
    lastLocal_ = local;
    // A move alone leaves the descendants' layout as it is; a new parent may resize this rect.
    if (ph != previousParent) RelayoutChildren();
}

void RectTransform::ForceUpdateRectTransforms() { Relayout(); }

Vector2 RectTransform::AnchorMin() const { return anchorMin_; }
Vector2 RectTransform::AnchorMax() const { return anchorMax_; }
Vector2 RectTransform::Pivot() const { return pivot_; }
Vector2 RectTransform::SizeDelta() const { return sizeDelta_; }

Vector2 RectTransform::AnchoredPosition() const {
    // Even a read may have to adopt first, which is why the layout fields it fills are mutable.
    Adopt();
    return anchoredPosition_;
}

Vector3 RectTransform::AnchoredPosition3D() const {
    Vector2 a = AnchoredPosition();
    return {a.x, a.y, LocalPosition().z};
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    Adopt();
    anchorMin_ = v;
    Relayout();
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    Adopt();
    anchorMax_ = v;
    Relayout();
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    Adopt();
    anchorMin_ = min;
    anchorMax_ = max;
    Relayout();
}

void RectTransform::SetPivot(const Vector2& v) {
    Adopt();
    pivot_ = v;
    Relayout();
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    Adopt();
    anchoredPosition_ = v;
    // The rect's size does not depend on its anchored position, so the children's layout stays
    // valid and is not redone.
    Relayout(false);
}

void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
    Adopt();
    anchoredPosition_ = XY(v);
    Vector3 lp = LocalPosition();
    applying_ = true;
    // Only z is written here; x and y follow from the anchored position in the relayout below.
    SetLocalPosition(Vector3(lp.x, lp.y, v.z));
    applying_ = false;
    Relayout(false);
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    Adopt();
    sizeDelta_ = v;
    Relayout();
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + sizeDelta_ * (Vector2::One() - pivot_);
}

void RectTransform::SetOffsetMin(const Vector2& v) {
    // OffsetMin also adopts the layout, so this must come before the fields are changed.
    Vector2 d = v - OffsetMin();
    sizeDelta_ -= d;
    // Shifting by the pivot's remainder holds the upper-right corner still: with pivot 0.5,
    // raising the minimum by 10 shrinks the size by 10 and moves the position by 5.
    anchoredPosition_ += d * (Vector2::One() - pivot_);
    Relayout();
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    Vector2 d = v - OffsetMax();
    sizeDelta_ += d;
    // The mirror case: the position moves by the pivot's share of the growth, so the lower-left
    // corner stays put.
    anchoredPosition_ += d * pivot_;
    Relayout();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = GetRect();
    return {Vector3(r.XMin(), r.YMin(), 0), Vector3(r.XMin(), r.YMax(), 0), Vector3(r.XMax(), r.YMax(), 0),
            Vector3(r.XMax(), r.YMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    Matrix4x4 m = LocalToWorldMatrix();
    for (auto& p : c) p = m.MultiplyPoint3x4(p);
    return c;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Adopt();
    int i = static_cast<int>(axis);
    float spanned = ParentRect().Size()[i] * (anchorMax_[i] - anchorMin_[i]);
    // If the anchors span 400 and the wanted size is 300, sizeDelta becomes -100.
    sizeDelta_[i] = size - spanned;
    Relayout();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Adopt();
    int i = (edge == Edge::Left || edge == Edge::Right) ? 0 : 1;
    bool far = edge == Edge::Right || edge == Edge::Top;
    float a = far ? 1.f : 0.f;
    anchorMin_[i] = a;
    anchorMax_[i] = a;
    sizeDelta_[i] = size;
    // The position is that of the pivot, measured inwards from the edge. Inset 10, size 100 and
    // pivot 0.5 give 60 from the left or bottom and -60 from the right or top.
    anchoredPosition_[i] = far ? -inset - size * (1.f - pivot_[i]) : inset + size * pivot_[i];
    Relayout();
}

bool RectTransform::ContainsLocalPoint(const Vector2& p) const {
    Rect r = GetRect();
    return p.x >= r.XMin() && p.x <= r.XMax() && p.y >= r.YMin() && p.y <= r.YMax();
}

SceneObject* CreateUIObject(const std::string& name, Transform* parent) {
    SceneObject* object = SceneObject::Create(name, parent);
    auto* rt = object->AddComponent<RectTransform>();
    rt->SetAnchoredPosition(Vector2::Zero());
    return object;
}

}  // namespace eng
