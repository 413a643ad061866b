#pragma once
// Tests: the statics of the UI helpers, the common UI, the back key and the navigation (with
// the screens' entry points) back to their start state.

/// Calls ResetStatics of every class of that group.
void ResetFlowStatics();
