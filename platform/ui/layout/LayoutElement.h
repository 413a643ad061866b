#pragma once
// Overrides the sizes a layout group reads for its object; a negative value is "not set".
// ignoreLayout takes the object out of its parent's layout.
#include "platform/engine/scene/Component.h"

namespace eng {

class LayoutElement : public Behaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1.f;
    float minHeight = -1.f;
    float preferredWidth = -1.f;
    float preferredHeight = -1.f;
    float flexibleWidth = -1.f;
    float flexibleHeight = -1.f;

    /// The minimum, preferred or flexible size along an axis (0 width, 1 height), -1 when unset.
    float Min(int axis) const { return axis == 0 ? minWidth : minHeight; }
    float Preferred(int axis) const { return axis == 0 ? preferredWidth : preferredHeight; }
    float Flexible(int axis) const { return axis == 0 ? flexibleWidth : flexibleHeight; }
};

}  // namespace eng
