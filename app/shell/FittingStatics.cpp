/*
 * Puts the static state of the finger panel and the safe-area resizers back through each class's
 * own ResetStatics.
 */
#include "app/shell/FittingStatics.h"

#include "app/shell/FingerPanel.h"
#include "app/shell/ResizeBySafeAreaBottom.h"
#include "app/shell/ResizeBySafeAreaTop.h"
#include "app/shell/ResizerBase.h"

void ResetFittingStatics() {
    FingerPanel::ResetStatics();
    ResizerBase::ResetStatics();
    ResizeBySafeAreaBottom::ResetStatics();
    ResizeBySafeAreaTop::ResetStatics();
}
