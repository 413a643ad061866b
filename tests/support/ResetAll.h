#pragma once

namespace testing_support {

/// Resets every module's statics to their start state (each module registers its own reset).
void ResetAll();

}  // namespace testing_support
