/*
 * Calls from the code under test are turned into counters, last-set values and ordered lists,
 * which a test reads back as copies. One mutex guards all of it, so calls and checks may come from
 * different threads. Setup calls overwrite earlier values, while events, impressions and store
 * redirects accumulate. Those three first pass through a shared failure check, so a scripted
 * failure leaves no record. No order is enforced between init, start and the rest.
 */
#include "support/fakes/FakeAttribution.h"

#include <stdexcept>

namespace eng {

// The caller must already hold mutex_: this reads failure_ without locking, and locking again here
// would deadlock. The exception unwinds through the caller's lock_guard, which releases the mutex.
void FakeAttribution::ThrowIfFailingLocked() const {
    if (failure_) throw std::runtime_error(*failure_);
}

void FakeAttribution::SetIsDebug(bool debug) {
    std::lock_guard lock(mutex_);
    debug_ = debug;
}

// Repeated calls are counted, but the key and app id of the last one replace the earlier pair.
void FakeAttribution::InitSDK(std::string_view devKey, std::string_view appId) {
    std::lock_guard lock(mutex_);
    ++inits_;
    devKey_ = std::string(devKey);
    appId_ = std::string(appId);
}

void FakeAttribution::StartSDK() {
    std::lock_guard lock(mutex_);
    ++starts_;
}

// The answer comes from SetStopped alone; StartSDK does not change it.
bool FakeAttribution::IsSDKStopped() {
    std::lock_guard lock(mutex_);
    return stopped_;
}

void FakeAttribution::SetCurrencyCode(std::string_view code) {
    std::lock_guard lock(mutex_);
    currency_ = std::string(code);
}

// An empty list is stored as a value, so a test can tell "set to no partners" from "never set".
void FakeAttribution::SetSharingFilterForPartners(const std::vector<std::string>& partners) {
    std::lock_guard lock(mutex_);
    sharingFilter_ = partners;
}

void FakeAttribution::SetDisableAdvertisingIdentifiers(bool disable) {
    std::lock_guard lock(mutex_);
    adIdsDisabled_ = disable;
}

void FakeAttribution::SendEvent(std::string_view name, const AttributionValues& values) {
    std::lock_guard lock(mutex_);
    // Checked before the push, so Events() holds just the calls that returned normally.
    ThrowIfFailingLocked();
    // The currency is copied into the event: with "EUR" set, an event sent, then "USD" set, that
    // event still reads "EUR". It is empty if no code was set before.
    events_.push_back({std::string(name), values, currency_});
}

void FakeAttribution::RecordCrossPromoteImpression(std::string_view appId, std::string_view campaign,
                                                   const AttributionValues& parameters) {
    std::lock_guard lock(mutex_);
    ThrowIfFailingLocked();
    impressions_.push_back({std::string(appId), std::string(campaign), parameters});
}

void FakeAttribution::AttributeAndOpenStore(std::string_view appId, std::string_view campaign,
                                            const AttributionValues& parameters) {
    std::lock_guard lock(mutex_);
    ThrowIfFailingLocked();
    redirects_.push_back({std::string(appId), std::string(campaign), parameters});
}

void FakeAttribution::SetStopped(bool stopped) {
    std::lock_guard lock(mutex_);
    stopped_ = stopped;
}

// The failure stays in force for later calls until it is replaced or cleared with none; records
// made earlier are kept.
void FakeAttribution::SetFailure(std::optional<std::string> message) {
    std::lock_guard lock(mutex_);
    failure_ = std::move(message);
}

std::vector<FakeAttribution::Event> FakeAttribution::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<FakeAttribution::CampaignCall> FakeAttribution::Impressions() const {
    std::lock_guard lock(mutex_);
    return impressions_;
}

std::vector<FakeAttribution::CampaignCall> FakeAttribution::StoreRedirects() const {
    std::lock_guard lock(mutex_);
    return redirects_;
}

int FakeAttribution::InitCount() const {
    std::lock_guard lock(mutex_);
    return inits_;
}

int FakeAttribution::StartCount() const {
    std::lock_guard lock(mutex_);
    return starts_;
}

std::string FakeAttribution::DevKey() const {
    std::lock_guard lock(mutex_);
    return devKey_;
}

std::string FakeAttribution::AppId() const {
    std::lock_guard lock(mutex_);
    return appId_;
}

std::string FakeAttribution::CurrencyCode() const {
    std::lock_guard lock(mutex_);
    return currency_;
}

std::optional<std::vector<std::string>> FakeAttribution::SharingFilter() const {
    std::lock_guard lock(mutex_);
    return sharingFilter_;
}

std::optional<bool> FakeAttribution::AdvertisingIdentifiersDisabled() const {
    std::lock_guard lock(mutex_);
    return adIdsDisabled_;
}

// None means SetIsDebug was never called, which differs from a call with false.
std::optional<bool> FakeAttribution::Debug() const {
    std::lock_guard lock(mutex_);
    return debug_;
}

}  // namespace eng
