/*
 * Sizes and places the children of a row or column. Measuring runs upwards: Totals combines the
 * ChildSizes of the children, which ask nested groups for their own totals. Placing runs
 * downwards: LayoutNow may first resize the group's own rect, then LayoutAxis places the children
 * horizontally and vertically, and Rebuild goes on into the nested groups, whose rects have just
 * been set. Between OnEnable and OnDisable the group is registered with the event system.
 */
#include "platform/ui/layout/LayoutGroup.h"

#include <algorithm>

#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/canvas/RectTransform.h"

namespace eng {

namespace {

// The first enabled component of the type. A disabled one counts as absent, so a disabled
// LayoutElement overrides nothing.
template <class T> T* EnabledOn(const SceneObject* object) {
    for (T* t : object->GetComponents<T>())
        if (t->Enabled()) return t;
    return nullptr;
}

// Sets one axis of the child and leaves the other as it was. pos is the distance from the group's
// left or top edge. Setters run only for values that differ, so repeating an unchanged layout
// writes nothing.
void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    Vector2 amin = child->AnchorMin();
    Vector2 amax = child->AnchorMax();
    Vector2 sd = child->SizeDelta();
    Vector2 ap = child->AnchoredPosition();
    float edge = axis == 0 ? 0.f : 1.f;
    amin[axis] = amax[axis] = edge;
    sd[axis] = size;
    Vector2 pivot = child->Pivot();
    // pos grows downwards but anchored y grows upwards, hence the signs. With pos 10, size 40 and
    // a centred pivot, x becomes 10 + 20 = 30 and y becomes -10 - 20 = -30.
    ap[axis] = axis == 0 ? pos + size * pivot.x : -pos - size * (1.f - pivot.y);
    if (!(amin == child->AnchorMin()) || !(amax == child->AnchorMax())) child->SetAnchors(amin, amax);
    if (!(sd == child->SizeDelta())) child->SetSizeDelta(sd);
    if (!(ap == child->AnchoredPosition())) child->SetAnchoredPosition(ap);
}

}  // namespace

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    Transform* t = GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        auto* c = dynamic_cast<RectTransform*>(t->GetChild(i));
        if (!c || !c->Owner()->ActiveSelf()) continue;
        LayoutElement* le = EnabledOn<LayoutElement>(c->Owner());
        if (le && le->ignoreLayout) continue;
        out.push_back(c);
    }
    // Only the order is reversed: the placing still starts from the left or top, now with the last
    // child.
    if (reverse_) std::reverse(out.begin(), out.end());
    return out;
}

LayoutGroup::Sizes LayoutGroup::ChildSizes(RectTransform* child, int axis) const {
    Sizes s;
    if (!control_[axis]) {
        // An uncontrolled child has equal minimum and preferred sizes, so it can't shrink. It gets
        // flexible space only through force-expand below.
        s.min = s.preferred = child->SizeDelta()[axis];
    } else {
        const SceneObject* object = child->Owner();
        LayoutElement* le = EnabledOn<LayoutElement>(object);
        LayoutGroup* group = EnabledOn<LayoutGroup>(object);
        Image* image = EnabledOn<Image>(object);
        // A nested group's preferred size goes before the sprite size of an image on the same
        // object.
        float fallbackPreferred = group ? group->PreferredSize(axis)
                                        : (image && image->OverrideSprite() ? image->OverrideSprite()->Size()[axis] : 0.f);
        // Each value is chosen on its own: a LayoutElement value of 0 or more wins, so 0 is a real
        // override, then the nested group, then 0.
        s.min = le && le->Min(axis) >= 0 ? le->Min(axis) : (group ? group->MinSize(axis) : 0.f);
        s.preferred = le && le->Preferred(axis) >= 0 ? le->Preferred(axis) : fallbackPreferred;
        s.flexible = le && le->Flexible(axis) >= 0 ? le->Flexible(axis) : (group ? group->FlexibleSize(axis) : 0.f);
        // Keeps preferred from falling below the minimum, which the interpolation in LayoutAxis
        // relies on: minimum 50 with preferred 30 gives 50.
        s.preferred = std::max(s.preferred, s.min);
    }
    // Force-expand sets a floor of 1, so a child asking for 3 still gets three shares.
    if (expand_[axis]) s.flexible = std::max(s.flexible, 1.f);
    return s;
}

// Adds the children up along the row or column and takes the largest across it. Three children
// preferring 100 with spacing 10 and padding 5 + 5 give 300 + 20 + 10 = 330. Flexible sizes are
// shares, so padding and gaps are not added to them.
LayoutGroup::Sizes LayoutGroup::Totals(int axis) const {
    float pad = axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom;
    Sizes t;
    auto children = LayoutChildren();
    bool main = axis == MainAxis();
    for (RectTransform* c : children) {
        Sizes s = ChildSizes(c, axis);
        if (main) {
            t.min += s.min;
            t.preferred += s.preferred;
            t.flexible += s.flexible;
        } else {
            t.min = std::max(t.min, s.min);
            t.preferred = std::max(t.preferred, s.preferred);
            t.flexible = std::max(t.flexible, s.flexible);
        }
    }
    // The count is unsigned, so without the empty check 0 - 1 would wrap to a huge number of gaps.
    float gaps = main && !children.empty() ? spacing_ * static_cast<float>(children.size() - 1) : 0.f;
    t.min += pad + gaps;
    t.preferred += pad + gaps;
    return t;
}

float LayoutGroup::MinSize(int axis) const { return Totals(axis).min; }
float LayoutGroup::PreferredSize(int axis) const { return Totals(axis).preferred; }
float LayoutGroup::FlexibleSize(int axis) const { return Totals(axis).flexible; }

void LayoutGroup::LayoutAxis(int axis) {
    auto* rt = dynamic_cast<RectTransform*>(GetTransform());
    if (!rt) return;
    float start = axis == 0 ? padding_.left : padding_.top;
    float end = axis == 0 ? padding_.right : padding_.bottom;
    float inner = rt->GetRect().Size()[axis] - start - end;
    float align = axis == 0 ? HorizontalFraction(childAlignment_) : VerticalFractionFromTop(childAlignment_);
    auto children = LayoutChildren();
    if (children.empty()) return;

    if (axis != MainAxis()) {
        for (RectTransform* c : children) {
            Sizes s = ChildSizes(c, axis);
            // Across the main axis a flexible child fills the inner space and others stop at their
            // preferred size, but none goes below its minimum. With inner 200, minimum 50 and
            // preferred 80 the size is 80, or 200 when flexible. The inner max keeps the upper
            // bound from falling below the lower one, as std::clamp requires.
            float size = control_[axis] ? std::clamp(inner, s.min, std::max(s.min, s.flexible > 0 ? inner : s.preferred))
                                        : c->SizeDelta()[axis];
            SetChildAlongAxis(c, axis, start + (inner - size) * align, size);
        }
        return;
    }

    std::vector<Sizes> sizes;
    Sizes total;
    for (RectTransform* c : children) {
        sizes.push_back(ChildSizes(c, axis));
        total.min += sizes.back().min;
        total.preferred += sizes.back().preferred;
        total.flexible += sizes.back().flexible;
    }
    float gaps = spacing_ * static_cast<float>(children.size() - 1);
    float available = inner - gaps;
    // Between the minimum and preferred sizes the children shrink together; beyond the
    // preferred sizes flexible children share what is left.
    float shrink = 1.f;
    // With 150 available, minimums of 100 and preferred sizes of 200, shrink is 0.5 and each child
    // gets half of its range. The second condition prevents a division by zero.
    if (available < total.preferred && total.preferred > total.min)
        shrink = std::clamp((available - total.min) / (total.preferred - total.min), 0.f, 1.f);
    float surplus = std::max(0.f, available - total.preferred);
    std::vector<float> slot(children.size());
    float used = gaps;
    for (size_t i = 0; i < children.size(); ++i) {
        const Sizes& s = sizes[i];
        float size = s.min + (s.preferred - s.min) * shrink;
        // A surplus of 60 over flexible sizes 1 and 2 adds 20 and 40.
        if (surplus > 0 && total.flexible > 0) size += surplus * s.flexible / total.flexible;
        slot[i] = size;
        used += size;
    }
    // Alignment matters here only when the slots leave space over or overflow; once flexible
    // children have shared the surplus, used equals inner.
    float pos = start + (inner - used) * align;
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* c = children[i];
        if (control_[axis]) {
            SetChildAlongAxis(c, axis, pos, slot[i]);
        } else {
            // The slot may be wider than an uncontrolled child because of force-expand. The child
            // keeps its size and is aligned in the slot: 40 in a slot of 100 with fraction 0.5
            // moves by 30.
            float own = c->SizeDelta()[axis];
            SetChildAlongAxis(c, axis, pos + (slot[i] - own) * align, own);
        }
        pos += slot[i] + spacing_;
    }
}

void LayoutGroup::LayoutNow() {
    if (!IsActiveAndEnabled()) return;
    // This must come before LayoutAxis, which reads the group's rect to find the inner space.
    if (fitContent_)
        if (auto* rt = dynamic_cast<RectTransform*>(GetTransform())) {
            Vector2 size = rt->SizeDelta();
            const float preferred = PreferredSize(MainAxis());
            if (size[MainAxis()] != preferred) {
                size[MainAxis()] = preferred;
                rt->SetSizeDelta(size);
            }
        }
    LayoutAxis(0);
    LayoutAxis(1);
}

// Parents go first, because a nested group lays its children out in the rect set here. Only groups
// directly on the laid-out children are followed; one below a child without an enabled group is
// not reached.
void LayoutGroup::Rebuild() {
    if (!IsActiveAndEnabled()) return;
    LayoutNow();
    for (RectTransform* c : LayoutChildren())
        if (LayoutGroup* g = EnabledOn<LayoutGroup>(c->Owner())) g->Rebuild();
}

void LayoutGroup::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    if (LayoutGroup* g = EnabledOn<LayoutGroup>(rect->Owner())) g->Rebuild();
}

void LayoutGroup::OnEnable() {
    EventSystem::Current().RegisterLayoutGroup(this);
    Rebuild();
}

void LayoutGroup::OnDisable() {
    // TryCurrent may give null, in which case there is nothing to unregister from.
    if (EventSystem* es = EventSystem::TryCurrent()) es->UnregisterLayoutGroup(this);
}

}  // namespace eng
