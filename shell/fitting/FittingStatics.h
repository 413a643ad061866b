#pragma once
// One call that resets the statics of the tutorial finger and the screen fitters (tests).

/// FingerPanel, ResizerBase, ResizeBySafeAreaBottom and ResizeBySafeAreaTop back to their start.
void ResetFittingStatics();
