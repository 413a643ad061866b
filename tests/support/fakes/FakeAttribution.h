#pragma once
// Test attribution client: records every call; can report itself stopped and can be made to
// throw from its event, impression and store calls.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/attribution/AttributionClient.h"

namespace eng {

class FakeAttribution final : public AttributionClient {
public:
    struct Event {
        std::string name;
        AttributionValues values;
        std::string currency;  ///< the currency code in force when it was sent
    };
    struct CampaignCall {
        std::string appId;
        std::string campaign;
        AttributionValues parameters;
    };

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

    /// What IsSDKStopped answers.
    void SetStopped(bool stopped);
    /// Makes SendEvent, RecordCrossPromoteImpression and AttributeAndOpenStore throw
    /// std::runtime_error with this message (none: stop).
    void SetFailure(std::optional<std::string> message);

    std::vector<Event> Events() const;
    std::vector<CampaignCall> Impressions() const;
    std::vector<CampaignCall> StoreRedirects() const;
    int InitCount() const;
    int StartCount() const;
    std::string DevKey() const;
    std::string AppId() const;
    std::string CurrencyCode() const;
    /// The last sharing filter; none when never set.
    std::optional<std::vector<std::string>> SharingFilter() const;
    /// The last advertising-identifier switch; none when never set.
    std::optional<bool> AdvertisingIdentifiersDisabled() const;
    std::optional<bool> Debug() const;

private:
    void ThrowIfFailingLocked() const;

    mutable std::mutex mutex_;
    bool stopped_ = false;
    std::optional<std::string> failure_;
    std::vector<Event> events_;
    std::vector<CampaignCall> impressions_;
    std::vector<CampaignCall> redirects_;
    int inits_ = 0;
    int starts_ = 0;
    std::string devKey_;
    std::string appId_;
    std::string currency_;
    std::optional<std::vector<std::string>> sharingFilter_;
    std::optional<bool> adIdsDisabled_;
    std::optional<bool> debug_;
};

}  // namespace eng
