#pragma once
// Desktop attribution: every call a backend would see, one JSON object a line in
// "attribution.jsonl" in the data folder: {"time": "<ISO-8601 UTC>", "call": "<name>", ...}.
// A store redirect also opens the app's https store page through the browser service.
#include <mutex>
#include <string>

#include "platform/services/attribution/AttributionClient.h"

namespace eng {

class DesktopAttribution final : public AttributionClient {
public:
    static constexpr const char* kFileName = "attribution.jsonl";

    void SetIsDebug(bool debug) override;
    void InitSDK(std::string_view devKey, std::string_view appId) override;
    void StartSDK() override;
    bool IsSDKStopped() override;
    void SetCurrencyCode(std::string_view code) override;
    void SetSharingFilterForPartners(const std::vector<std::string>& partners) override;
    void SetDisableAdvertisingIdentifiers(bool disable) override;
    void SendEvent(std::string_view name, const AttributionValues& values) override;
    void RecordCrossPromoteImpression(std::string_view appId, std::string_view campaign,
                                      const AttributionValues& parameters) override;
    void AttributeAndOpenStore(std::string_view appId, std::string_view campaign,
                               const AttributionValues& parameters) override;

    /// Full path of the file the lines go to.
    static std::string FilePath();

private:
    std::mutex mutex_;
    std::string currency_;
};

}  // namespace eng
