#include "platform/services/registry/ServiceSettings.h"

namespace eng {

ServiceSettings& ServiceSettings::Current() {
    // The launch options of the services, set before any engine runs.
    static ServiceSettings settings;
    return settings;
}

}  // namespace eng
