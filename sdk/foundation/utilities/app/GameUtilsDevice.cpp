/*
 * Asks the engine's device service for the memory size and gives fixed answers for the platform
 * questions and scene hook.
 */
#include "sdk/foundation/utilities/app/GameUtilsDevice.h"

#include "platform/services/registry/Services.h"

namespace Quorvin::SDK::Utilities::GameUtils {

bool IsLowMemoryDevice() { return eng::Services::Device().TotalMemoryBytes() < kLowMemoryThresholdBytes; }

bool IsIOS() { return false; }

bool IsAmazonAppstore() { return false; }

void SetCurrentSceneDirty() {}

}  // namespace Quorvin::SDK::Utilities::GameUtils
