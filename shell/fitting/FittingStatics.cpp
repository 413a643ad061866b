/*
 * Gathers the static resets of the finger panel and the resizers in one function and hands it to
 * eng::StaticReset, tagged Shell, during static initialisation.
 */
#include "shell/fitting/FittingStatics.h"
#include "platform/engine/core/StaticReset.h"

#include "shell/ui/FingerPanel.h"
#include "shell/fitting/ResizeBySafeAreaBottom.h"
#include "shell/fitting/ResizeBySafeAreaTop.h"
#include "shell/fitting/ResizerBase.h"

void ResetFittingStatics() {
    FingerPanel::ResetStatics();
    ResizerBase::ResetStatics();
    ResizeBySafeAreaBottom::ResetStatics();
    ResizeBySafeAreaTop::ResetStatics();
}

static const eng::StaticReset kStaticReset(&ResetFittingStatics, eng::StaticReset::Shell);
