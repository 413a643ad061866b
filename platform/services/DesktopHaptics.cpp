/*
 * Answers haptic requests by writing their type to the log.
 */
#include "platform/services/DesktopHaptics.h"

#include "platform/engine/Log.h"

namespace eng {

void DesktopHaptics::Play(HapticType type) { Log::Info(std::string("Haptics: ") + ToString(type)); }

}  // namespace eng
