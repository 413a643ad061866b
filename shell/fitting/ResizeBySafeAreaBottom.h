#pragma once
// Moves the chosen edges of its UI rectangle up, clear of the bottom safe-area inset and of a
// bottom banner (its height x 1.2): d = k x (inset + banner) canvas units, k from SafeAreaScale
// (the reference height when the scaler matches the height). Every fit starts from the offsets
// recorded when started, so fits do not accumulate; before it has started a fit does nothing.
#include "shell/fitting/ResizerBase.h"
#include "platform/math/Vector2.h"

class ResizeBySafeAreaBottom : public ResizerBase {
public:
    /// Share added to the banner's height.
    static constexpr float BANNER_ADD_FACTOR = 1.2f;
    /// Simulated inset in pixels while S().DEBUG is set.
    static constexpr float kDebugInset = 102.0f;
    /// Use the simulated inset instead of the device's safe area.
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

    bool ready() const { return ready_; }
    const eng::Vector2& origOffsetMin() const { return origOffsetMin_; }
    const eng::Vector2& origOffsetMax() const { return origOffsetMax_; }


private:
    eng::Vector2 origOffsetMin_;
    eng::Vector2 origOffsetMax_;
    bool ready_ = false;
};
