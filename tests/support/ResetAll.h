#pragma once

namespace testing_support {

/// Resets every module's statics to their start state (one call per module).
void ResetAll();

}  // namespace testing_support
