#pragma once
// Switches the board camera rig between its two framings by the bottom banner advert: the
// animator's integer "Size" is 1 without a bottom banner and 2 with one. Re-fits when enabled and
// whenever the advertising host asks every resizer to (the banner changed). Main thread.
#include "platform/engine/scene/Ref.h"
#include "shell/fitting/ResizerBase.h"

namespace eng {
class Animator;
}

class MergeCamResizer : public ResizerBase {
public:
    /// "Size" 1 when the bottom banner is 0 high or less, else 2.
    void Fix() override;

private:
    eng::Ref<eng::Animator> animator_;
};
