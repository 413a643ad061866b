/*
 * Raises the chosen edges of a UI rectangle by the bottom inset plus the enlarged banner height.
 * Start records the original offsets and sets ready_, which Fix requires, then makes the first
 * fit. Fix turns the sum into an offset with SafeAreaScale and writes recorded offset plus d, so
 * repeating it with the same inputs gives the same result.
 */
#include "shell/fitting/ResizeBySafeAreaBottom.h"

#include "shell/fitting/SafeAreaScale.h"
#include "platform/engine/text/Format.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/render/display/Screen.h"
#include "platform/ui/canvas/RectTransform.h"
#include "sdk/ads/manager/AdManager.h"
#include "platform/engine/core/RunState.h"
ResizeBySafeAreaBottom::Statics& ResizeBySafeAreaBottom::S() { return eng::RunState<Statics>(); }


void ResizeBySafeAreaBottom::Start() {
    auto* rect = dynamic_cast<eng::RectTransform*>(GetTransform());
    if (!rect) {
        eng::Log::Error("ResizeBySafeAreaBottom: '" + Owner()->Name() + "' has no RectTransform");
        return;
    }
    origOffsetMin_ = rect->OffsetMin();
    origOffsetMax_ = rect->OffsetMax();
    ready_ = true;
    Fix();
}

void ResizeBySafeAreaBottom::Fix() {
    if (!ready_) return;
    auto* rect = dynamic_cast<eng::RectTransform*>(GetTransform());
    if (!rect) return;
    const float inset = S().DEBUG ? kDebugInset : eng::Screen::SafeArea().YMin();
    const float banner =
        ignoreBanner ? 0.0f : static_cast<float>(Quorvin::SDK::AdManager::BannerHeightBottom()) * BANNER_ADD_FACTOR;
    const std::optional<float> k = SafeAreaScale(*rect, true, "ResizeBySafeAreaBottom");
    if (!k) return;
    // For example, an inset of 102 and a banner of 100 give 102 + 120 = 222; with k = 0.5, d is
    // 111.
    const float d = *k * (inset + banner);
    if (d < 0) {
        eng::Log::Error(eng::Format("Wrong resolution height ({0}) or safe area yMax ({1}).", eng::Screen::Height(),
                                    inset + banner));
        return;
    }
    // Moving both edges keeps the rectangle's height; moving the bottom one alone makes it d
    // shorter.
    if (resizeBottom) rect->SetOffsetMin(eng::Vector2(origOffsetMin_.x, origOffsetMin_.y + d));
    if (resizeTop) rect->SetOffsetMax(eng::Vector2(origOffsetMax_.x, origOffsetMax_.y + d));
}
