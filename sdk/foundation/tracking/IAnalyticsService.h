#pragma once
// The SDK's route to the game's analytics, implemented by the host adapter. Operations in slot
// order. Main thread.
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/foundation/tracking/AnalyticsParams.h"

namespace eng {
class Object;
}

namespace Quorvin::SDK::Analytics {

/// The engine's analytics result codes the system uses.
enum class AnalyticsResult : int {
    Ok = 0,
    InvalidData = 6,
};

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    /// Sends an event (no parameters: an empty map). Returns an AnalyticsResult code (0 for
    /// success).
    virtual int SendAnalyticsEvent(std::string_view eventName, const AnalyticsParams& data = {},
                                   bool sendCountEvent = false, std::optional<float> valueToSum = {}) = 0;
    /// Reports a caught error with a message and an optional context object.
    virtual void LogException(std::string_view message, const std::exception& error, const eng::Object* context) = 0;
};

}  // namespace Quorvin::SDK::Analytics
