/*
 * Builds the common line text that the logging templates send at their various levels.
 */
#include "sdk/foundation/components/ComponentLoggingExtensions.h"

namespace Quorvin::SDK::Extensions::ComponentLoggingExtensions {

std::string LogLine(const eng::Component& component, std::string_view text) {
    // typeid on the reference names the derived class, not Component.
    std::string line = Utilities::TypeName::Short(typeid(component));
    line += "::";
    line += text;
    line += " [";
    line += component.Owner()->Name();
    line += "]";
    return line;
}

}  // namespace Quorvin::SDK::Extensions::ComponentLoggingExtensions
