/*
 * Turns each requested haptic into one log line naming its type.
 */
#include "platform/services/haptics/DesktopHaptics.h"

#include "platform/engine/core/Log.h"

namespace eng {

void DesktopHaptics::Play(HapticType type) { Log::Info(std::string("Haptics: ") + ToString(type)); }

}  // namespace eng
