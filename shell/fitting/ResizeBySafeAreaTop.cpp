/*
 * Lowers the chosen edges of a UI rectangle by the gap above the safe area plus the top banner.
 * Start records the offsets and makes the first fit; Fix puts the chosen edges back to them and
 * passes the rectangle to the static ResizeBySafeArea. That function shifts from whatever offsets
 * it finds, so the restore in Fix is what keeps the shifts from adding up.
 */
#include "shell/fitting/ResizeBySafeAreaTop.h"

#include "shell/fitting/SafeAreaScale.h"
#include "platform/engine/text/Format.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/render/display/Screen.h"
#include "platform/ui/canvas/RectTransform.h"
#include "sdk/ads/manager/AdManager.h"
#include "platform/engine/core/RunState.h"
ResizeBySafeAreaTop::Statics& ResizeBySafeAreaTop::S() { return eng::RunState<Statics>(); }


void ResizeBySafeAreaTop::Start() {
    auto* rect = dynamic_cast<eng::RectTransform*>(GetTransform());
    if (!rect) {
        eng::Log::Error("ResizeBySafeAreaTop: '" + Owner()->Name() + "' has no RectTransform");
        return;
    }
    origOffsetMin_ = rect->OffsetMin();
    origOffsetMax_ = rect->OffsetMax();
    ready_ = true;
    Fix();
}

void ResizeBySafeAreaTop::Fix() {
    if (!ready_) return;
    auto* rect = dynamic_cast<eng::RectTransform*>(GetTransform());
    if (!rect) return;
    // When the fit below gives up, for want of a scale or on a negative offset, the chosen edges
    // stay at these recorded offsets.
    if (resizeBottom) rect->SetOffsetMin(origOffsetMin_);
    if (resizeTop) rect->SetOffsetMax(origOffsetMax_);
    ResizeBySafeArea(rect, resizeTop, resizeBottom, ignoreBanner);
}

// A direct caller has to restore the offsets itself: two calls in a row move the edges by 2d.
void ResizeBySafeAreaTop::ResizeBySafeArea(eng::RectTransform* rt, bool resizeTop, bool resizeBottom,
                                           bool ignoreBanner) {
    if (!rt) return;
    const float safeTop = S().DEBUG ? kDebugSafeTop : eng::Screen::SafeArea().YMax();
    const float banner = ignoreBanner ? 0.0f : static_cast<float>(Quorvin::SDK::AdManager::BannerHeightTop());
    const std::optional<float> k = SafeAreaScale(*rt, false, "ResizeBySafeAreaTop");
    if (!k) return;
    // The safe top is measured from the bottom of the screen: height 2400 less 2304 leaves 96, a
    // banner of 100 makes 196, and k = 0.5 gives d = 98.
    const float inset = static_cast<float>(eng::Screen::Height()) - safeTop + banner;
    const float d = *k * inset;
    if (d < 0) {
        eng::Log::Error(
            eng::Format("Wrong resolution height ({0}) or safe area yMin ({1}).", eng::Screen::Height(), inset));
        return;
    }
    if (resizeBottom) {
        eng::Vector2 min = rt->OffsetMin();
        rt->SetOffsetMin(eng::Vector2(min.x, min.y - d));
    }
    if (resizeTop) {
        eng::Vector2 max = rt->OffsetMax();
        rt->SetOffsetMax(eng::Vector2(max.x, max.y - d));
    }
}
