#pragma once
// Lays the children out top to bottom (see LayoutGroup).
#include "platform/ui/layout/LayoutGroup.h"

namespace eng {

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace eng
