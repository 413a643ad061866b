/*
 * Gives each haptic type a printable name for logging.
 */
#include "platform/services/haptics/HapticsService.h"

namespace eng {

const char* ToString(HapticType type) {
    switch (type) {
        case HapticType::LightImpact: return "LightImpact";
        case HapticType::MediumImpact: return "MediumImpact";
        case HapticType::HeavyImpact: return "HeavyImpact";
        case HapticType::Warning: return "Warning";
    }
    // Reached only for a value outside the enumerators, such as a cast integer.
    return "Unknown";
}

}  // namespace eng
