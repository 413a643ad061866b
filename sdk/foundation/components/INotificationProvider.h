#pragma once
// The notifications manager as the SDK sees it: the permission request stages. Operations in
// slot order. Main thread.
#include <string_view>

#include "sdk/foundation/tracking/RequestStage.h"

namespace Quorvin::SDK {

class INotificationProvider {
public:
    virtual ~INotificationProvider() = default;

    /// The stage configured for a source (a remote key), or defaultStage.
    virtual RequestStage GetRequestStage(std::string_view source, RequestStage defaultStage) = 0;
    /// The stage that means no request is ever made.
    virtual RequestStage GetDisabledStage() = 0;
    /// The stage used when nothing is configured.
    virtual RequestStage GetDefaultRequestStage() = 0;
    /// The last stage at which tracking permission may be asked.
    virtual RequestStage GetLastStageForTracking() = 0;
};

}  // namespace Quorvin::SDK
