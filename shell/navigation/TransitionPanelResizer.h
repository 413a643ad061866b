#pragma once
// The transition panel's screen fit: it keeps the panel's authored layout, so a re-fit does
// nothing.
#include "shell/fitting/ResizerBase.h"

class TransitionPanelResizer : public ResizerBase {
public:
    void Fix() override {}
};
