#pragma once
// Moves the chosen edges of its UI rectangle down, clear of the top safe-area inset and of a top
// banner: d = k x (screen height - safe top + banner) canvas units, k from SafeAreaScale (always
// the reference width). Every fit first returns the chosen edges to the offsets recorded when
// started, so fits do not accumulate; before it has started a fit does nothing.
#include "shell/fitting/ResizerBase.h"
#include "platform/math/Vector2.h"

namespace eng {
class RectTransform;
}

class ResizeBySafeAreaTop : public ResizerBase {
public:
    /// Simulated safe-area top in pixels while S().DEBUG is set.
    static constexpr float kDebugSafeTop = 2304.0f;
    /// Use the simulated safe-area top instead of the device's safe area.
    // State of the run (see eng::RunState).
    struct Statics {
        bool DEBUG = false;
    };
    static Statics& S();

    // Scene-set fields.
    /// Move the top edge.
    bool resizeTop = false;
    /// Move the bottom edge.
    bool resizeBottom = false;
    /// Leave the banner out of the offset.
    bool ignoreBanner = false;

    /// Records the offsets, then fits.
    void Start() override;
    /// Fits now (nothing before Start).
    void Fix() override;

    /// Moves the chosen edges of rt down by the top inset (and the top banner unless
    /// ignoreBanner), relative to their present offsets; a negative offset is logged and changes
    /// nothing.
    static void ResizeBySafeArea(eng::RectTransform* rt, bool resizeTop, bool resizeBottom, bool ignoreBanner);

    bool ready() const { return ready_; }
    const eng::Vector2& origOffsetMin() const { return origOffsetMin_; }
    const eng::Vector2& origOffsetMax() const { return origOffsetMax_; }


private:
    eng::Vector2 origOffsetMin_;
    eng::Vector2 origOffsetMax_;
    bool ready_ = false;
};
