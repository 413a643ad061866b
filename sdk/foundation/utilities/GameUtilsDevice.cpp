/*
 * Answers device and platform questions; only the memory test reads the device, the others are
 * constant.
 */
#include "sdk/foundation/utilities/GameUtilsDevice.h"

#include "platform/services/Services.h"

namespace Quorvin::SDK::Utilities::GameUtils {

bool IsLowMemoryDevice() { return eng::Services::Device().TotalMemoryBytes() < kLowMemoryThresholdBytes; }

bool IsIOS() { return false; }

bool IsAmazonAppstore() { return false; }

void SetCurrentSceneDirty() {}

}  // namespace Quorvin::SDK::Utilities::GameUtils
