#include "support/ResetAll.h"

#include "platform/engine/StaticReset.h"

namespace testing_support {

void ResetAll() { eng::StaticReset::RunAll(); }

}  // namespace testing_support
