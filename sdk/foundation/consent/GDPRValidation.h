#pragma once
// The EU check: asks the ad network's consent vendor-list endpoint over HTTP GET whether the
// request comes from the EEA (or from an unknown place). The request runs as a frame-stepped
// task of a host behaviour on the main thread; every outcome reaches the callback once, failures
// as (false, the error text). The endpoint is a configuration value, empty by default: with none
// configured the request fails and the caller retries as it does for any failure.
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/tasks/Task.h"

namespace Quorvin::SDK::Ads::Utilities {

/// The endpoint's answer.
struct GDPRResponse {
    bool is_request_in_eea_or_unknown = false;

    /// Reads a JSON object body; a missing or non-bool field reads as false. Throws
    /// std::runtime_error for a body that is not a JSON object (an empty one included).
    static GDPRResponse FromJson(std::string_view body);
};

class GDPRValidation {
public:
    /// The answer: whether the request counts as coming from the EEA, and the error text
    /// (empty on success).
    using Callback = std::function<void(bool isEU, const std::string& error)>;

    /// The platform named in the request.
    static constexpr const char* platform = "android";
    /// Time limit of the request in seconds.
    static constexpr double kTimeoutSeconds = 30.0;

    /// The endpoint (https, the consent host, path "/getconfig/pubvendors"); empty by default.
    static const std::string& baseUrl();
    /// Configures the endpoint.
    static void SetBaseUrl(std::string url);
    /// baseUrl + "?es=2&plat=android&v=1.0.5&pubs=" + publisherId.
    static std::string RequestUrl(std::string_view publisherId);

    /// Starts AdMobGDPRRequest as a task of the host (nothing runs on an inactive host, as for
    /// every task).
    static void GDPRStatusCheck(eng::GameBehaviour* host, std::string publisherId, Callback callback);
    /// The request: GET with a 30 s time limit, waited on once a frame, then the answer read.
    static eng::Task AdMobGDPRRequest(std::string publisherId, Callback callback);

};

}  // namespace Quorvin::SDK::Ads::Utilities
