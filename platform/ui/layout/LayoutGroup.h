#pragma once
// Base of HorizontalLayoutGroup and VerticalLayoutGroup: lays its object's children out in a
// row (horizontal) or a column (vertical) inside its rect minus the padding, spacing them apart
// and placing them by childAlignment. Children that are inactive or whose LayoutElement ignores layout are skipped. Along an axis whose size it
// controls, a child gets its minimum, preferred and flexible size (from a LayoutElement, a
// nested layout group, or its image's sprite), and force-expand gives every child flexible
// space; along an axis it does not control, a child keeps its size. Children are anchored to
// the group's top-left corner.
// The layout is applied when the group is enabled, on Rebuild, and every frame before drawing.
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/ui/graphics/TextAnchor.h"
#include "platform/math/Vector2.h"

namespace eng {

class RectTransform;

struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

class LayoutGroup : public Behaviour {
public:
    const Padding& GetPadding() const { return padding_; }
    void SetPadding(const Padding& p) { padding_ = p; }
    TextAnchor ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a) { childAlignment_ = a; }
    float Spacing() const { return spacing_; }
    void SetSpacing(float s) { spacing_ = s; }
    bool ChildControlWidth() const { return control_[0]; }
    void SetChildControlWidth(bool v) { control_[0] = v; }
    bool ChildControlHeight() const { return control_[1]; }
    void SetChildControlHeight(bool v) { control_[1] = v; }
    bool ChildForceExpandWidth() const { return expand_[0]; }
    void SetChildForceExpandWidth(bool v) { expand_[0] = v; }
    bool ChildForceExpandHeight() const { return expand_[1]; }
    void SetChildForceExpandHeight(bool v) { expand_[1] = v; }
    /// Lays the children out from the last one to the first.
    bool ReverseArrangement() const { return reverse_; }
    void SetReverseArrangement(bool v) { reverse_ = v; }
    /// The group's own rect takes its preferred size along the row or column before each layout
    /// (a scroll view's content that grows with its children).
    bool FitsContent() const { return fitContent_; }
    void SetFitsContent(bool v) { fitContent_ = v; }

    /// Lays the children out now, then the nested groups below them.
    void Rebuild();
    /// The sizes this group asks of its own parent along an axis (0 width, 1 height).
    float MinSize(int axis) const;
    float PreferredSize(int axis) const;
    float FlexibleSize(int axis) const;

    /// Rebuilds the layout group on the rect's object (and those nested in it), if any.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    friend class EventSystem;
    /// Lays out this group's children only (the event system orders the groups itself).
    void LayoutNow();

    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    Sizes ChildSizes(RectTransform* child, int axis) const;
    Sizes Totals(int axis) const;
    void LayoutAxis(int axis);
    std::vector<RectTransform*> LayoutChildren() const;
    int MainAxis() const { return vertical_ ? 1 : 0; }

    bool vertical_;
    Padding padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    float spacing_ = 0;
    bool control_[2] = {true, true};
    bool expand_[2] = {true, true};
    bool reverse_ = false;
    bool fitContent_ = false;
};

}  // namespace eng
