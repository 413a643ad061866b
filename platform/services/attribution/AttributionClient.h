#pragma once
// The mobile attribution SDK: initialisation and start, privacy switches, events (a revenue
// event carries "af_revenue" with the currency code set before), cross-promotion impressions
// and attributed store redirects.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

/// Event values or link parameters, text to text, in the order given.
using AttributionValues = std::vector<std::pair<std::string, std::string>>;

class AttributionClient {
public:
    virtual ~AttributionClient() = default;

    /// The SDK's own debug logging.
    virtual void SetIsDebug(bool debug) = 0;
    /// Initialises the SDK with the developer key and the application id.
    virtual void InitSDK(std::string_view devKey, std::string_view appId) = 0;
    /// Starts reporting.
    virtual void StartSDK() = 0;
    /// True when reporting was stopped; events are then dropped by the caller.
    virtual bool IsSDKStopped() = 0;
    /// Currency of the revenue in the events that follow.
    virtual void SetCurrencyCode(std::string_view code) = 0;
    /// Restricts data sharing to these partners.
    virtual void SetSharingFilterForPartners(const std::vector<std::string>& partners) = 0;
    /// Stops (true) or allows the collection of advertising identifiers.
    virtual void SetDisableAdvertisingIdentifiers(bool disable) = 0;
    /// Sends an event with its values. May throw on a backend error.
    virtual void SendEvent(std::string_view name, const AttributionValues& values) = 0;
    /// Records an impression of a cross-promotion campaign. May throw on a backend error.
    virtual void RecordCrossPromoteImpression(std::string_view appId, std::string_view campaign,
                                              const AttributionValues& parameters) = 0;
    /// Attributes a click on a cross-promotion campaign and opens the app's store page.
    /// May throw on a backend error.
    virtual void AttributeAndOpenStore(std::string_view appId, std::string_view campaign,
                                       const AttributionValues& parameters) = 0;
    /// Blocks until every callback started so far has run (tests).
    virtual void WaitIdle() {}
};

}  // namespace eng
