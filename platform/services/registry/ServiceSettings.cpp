#include "platform/services/registry/ServiceSettings.h"

namespace eng {

ServiceSettings& ServiceSettings::Current() {
    // Set once at launch: the services' options, read by the stand-ins on their own threads.
    static ServiceSettings settings;
    return settings;
}

}  // namespace eng
