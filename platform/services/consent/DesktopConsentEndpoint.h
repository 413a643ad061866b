#pragma once
// The desktop stand-in of the ad network's consent vendor-list endpoint, the host the EU check
// asks whether a request comes from the European Economic Area. The desktop HTTP client answers
// GETs to its host itself, on the request's own thread, so the caller's request, log lines and
// retries stay those of a real endpoint. The answer is "not in the EEA" unless the settings say
// so (requestInEEA, the --in-eea option) or the remote-configuration source holds
// "DesktopRequestInEEA" true; the settings win.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct EndpointAnswer {
    long statusCode = 0;
    std::string body;
    std::string error;  ///< "HTTP <status>" for an error answer
};

class DesktopConsentEndpoint {
public:
    /// The stand-in's host; it belongs to no network.
    static constexpr const char* kHost = "consent.quorvin.invalid";
    /// The path of the vendor-list request.
    static constexpr const char* kPath = "/getconfig/pubvendors";
    /// Remote-configuration key that places the desktop in the EEA.
    static constexpr const char* kInEEAKey = "DesktopRequestInEEA";

    /// "https://" + host + path: the EU check's base address on the desktop.
    static std::string BaseUrl();
    /// True for an http(s) URL on the stand-in's host.
    static bool Handles(std::string_view url);
    /// Whether the desktop counts as in the EEA: the setting when given, else the remote source's
    /// key (read blocking: call it off the main thread), else false.
    static bool InEEA(std::optional<bool> setting, const std::string& remoteSource, double timeoutSeconds);
    /// The answer to a GET of url: the vendor-list JSON for the request path (any query), a 404
    /// for any other path.
    static EndpointAnswer Answer(std::string_view url, bool inEEA);
};

}  // namespace eng
