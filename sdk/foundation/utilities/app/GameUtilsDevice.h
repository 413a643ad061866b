#pragma once
// GameUtils, device and platform facts.
#include <cstdint>

namespace Quorvin::SDK::Utilities::GameUtils {

/// Devices with less total memory than this (4.5 GiB) count as low-memory devices.
inline constexpr int64_t kLowMemoryThresholdBytes = 4831838208LL;

/// Whether the device's total memory is below kLowMemoryThresholdBytes (strictly); errors of
/// the platform bridge reach the caller.
bool IsLowMemoryDevice();
/// Always false.
bool IsIOS();
/// Always false.
bool IsAmazonAppstore();
/// No effect.
void SetCurrentSceneDirty();

}  // namespace Quorvin::SDK::Utilities::GameUtils
