/*
 * Provides the single process-wide settings object, built on first use.
 */
#include "platform/services/ServiceSettings.h"

namespace eng {

ServiceSettings& ServiceSettings::Current() {
    static ServiceSettings settings;
    return settings;
}

}  // namespace eng
