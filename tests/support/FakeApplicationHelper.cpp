/*
 * Implements the longer answers and records of the scripted host. Network requests go to factories
 * set by the test, refusal reasons come from maps by flow, and analytics events and exceptions are
 * stored as owned copies. The lookup helpers then read the stored events back in call order.
 */
#include "support/FakeApplicationHelper.h"

#include "platform/engine/scene/SceneObject.h"
#include "sdk/ads/manager/AdManager.h"

namespace testing_support {

using Quorvin::SDK::Ads::Enums::AdFlow;
using Quorvin::SDK::Ads::Enums::AdType;

FakeApplicationHelper::FlowToAdMapping FakeApplicationHelper::DefaultFlowMap() {
    FlowToAdMapping map;
    for (AdFlow flow : Quorvin::SDK::Ads::Enums::AllAdFlows()) {
        int value = static_cast<int>(flow);
        // The format follows from the numeric value of the flow: 13 gives Interstitial, 14 to 22
        // give Rewarded, and 23 gives Banner. Renumbering the enum would therefore change formats
        // without an error.
        AdType type = value <= 13 ? AdType::Interstitial : value <= 22 ? AdType::Rewarded : AdType::Banner;
        map[flow] = type;
    }
    return map;
}

FakeApplicationHelper* FakeApplicationHelper::CreateWithAdManager(const std::string& objectName) {
    eng::SceneObject* object = eng::SceneObject::Create(objectName);
    auto* helper = object->AddComponent<FakeApplicationHelper>();
    object->AddComponent<Quorvin::SDK::AdManager>();
    return helper;
}

std::vector<std::string> FakeApplicationHelper::EventNames() const {
    std::vector<std::string> names;
    for (const auto& e : analyticsEvents) names.push_back(e.name);
    return names;
}

const FakeApplicationHelper::AnalyticsCall* FakeApplicationHelper::LastEvent(const std::string& name) const {
    // Searches from the end so the newest match wins. The returned pointer leads into the vector,
    // so it may dangle once another event is recorded.
    for (auto it = analyticsEvents.rbegin(); it != analyticsEvents.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

FakeApplicationHelper::NetworkPtr FakeApplicationHelper::GetStandardAdNetwork(bool isMature) {
    // The factory runs on each request, so whether two requests share one network is up to the
    // test. Without a factory the answer is null.
    return standardNetwork ? standardNetwork(isMature) : nullptr;
}

FakeApplicationHelper::NetworkPtr FakeApplicationHelper::GetSecondaryAdNetwork(bool isMature) {
    return secondaryNetwork ? secondaryNetwork(isMature) : nullptr;
}

FakeApplicationHelper::NetworkPtr FakeApplicationHelper::GetCrossPromotionNetwork(bool isMature) {
    return crossNetwork ? crossNetwork(isMature) : nullptr;
}

FakeApplicationHelper::NetworkPtr FakeApplicationHelper::GetRequestCrossPromotionNetwork() {
    return requestCrossNetwork ? requestCrossNetwork() : nullptr;
}

FakeApplicationHelper::NetworkPtr FakeApplicationHelper::SelectBannerNetwork(NetworkPtr main, NetworkPtr, bool) {
    // The main network is chosen even when it is null or not ready; the second network and the
    // readiness flag are ignored.
    return main;
}

bool FakeApplicationHelper::IsFlowCrossPromo(AdFlow flow) {
    return flow == AdFlow::CrossPromoAltInterstitial || flow == AdFlow::CrossPromoAltBanner;
}

std::string FakeApplicationHelper::GetAdNotAllowedReason(AdFlow flow, bool) {
    auto it = notAllowedReasons.find(flow);
    // An empty text stands for no objection. The lookup changes no state, whatever the second
    // argument says.
    return it == notAllowedReasons.end() ? std::string() : it->second;
}

std::string FakeApplicationHelper::RequestAdByFlow(AdFlow flow, bool, Quorvin::SDK::Ads::IAdNetwork*) {
    auto it = flowReasons.find(flow);
    return it == flowReasons.end() ? std::string() : it->second;
}

void FakeApplicationHelper::LogException(std::string_view message, const std::exception& error,
                                         const eng::Object* context) {
    // The texts are copied because the view and the exception may be gone by the time a test reads
    // the record.
    exceptions.push_back({std::string(message), error.what(), context});
}

int FakeApplicationHelper::OnAnalyticsEvent(std::string_view eventName, const AnalyticsParams& eventData,
                                            bool sendCountEvent, std::optional<float> valueToSum) {
    analyticsEvents.push_back({std::string(eventName), eventData, sendCountEvent, valueToSum});
    // The event is recorded whatever the answer is, so a test can script a result and still
    // inspect the call.
    return analyticsResult;
}

}  // namespace testing_support
