#include "platform/services/registry/ServiceSettings.h"

namespace eng {

ServiceSettings& ServiceSettings::Current() {
    static ServiceSettings settings;
    return settings;
}

}  // namespace eng
