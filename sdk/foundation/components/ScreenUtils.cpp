/*
 * Holds no state: each call asks GameUtils, and only the size pair is put together here, from two
 * separate calls.
 */
#include "sdk/foundation/components/ScreenUtils.h"

#include "sdk/foundation/utilities/scene/GameUtilsScreen.h"

namespace Quorvin::SDK::Utilities {

int ScreenUtils::ScreenWidth() { return GameUtils::ScreenWidth(); }

int ScreenUtils::ScreenHeight() { return GameUtils::ScreenHeight(); }

eng::Vector2 ScreenUtils::GetScreenSize() {
    // Pixel counts up to 16777216 convert to float exactly.
    return eng::Vector2(static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight()));
}

float ScreenUtils::GetAspectRatio() { return GameUtils::GetDeviceAspectRatio(); }

bool ScreenUtils::IsDeviceTabletAspectRatio() { return GameUtils::IsDeviceTabletAspectRatio(); }

float ScreenUtils::GetScreenDPI() { return GameUtils::ScreenDPI(); }

}  // namespace Quorvin::SDK::Utilities
