#pragma once
// Lays the children out left to right (see LayoutGroup).
#include "platform/ui/layout/LayoutGroup.h"

namespace eng {

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace eng
