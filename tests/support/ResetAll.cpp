/*
 * Hands over to the engine's registry, which runs the registered resets.
 */
#include "support/ResetAll.h"

#include "platform/engine/core/StaticReset.h"

namespace testing_support {

void ResetAll() { eng::StaticReset::RunAll(); }

}  // namespace testing_support
