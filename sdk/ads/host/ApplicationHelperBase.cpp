/*
 * Gives the host adapter its shared behaviour: duplicate filtering ahead of the analytics funnel,
 * flow-to-format lookup, attribution forwarding and neutral defaults for optional hooks. Events
 * enter through SendAnalyticsEvent and reach the derived class only through OnAnalyticsEvent.
 * Initialize must run before GetAdType, which reads the map it fills.
 */
#include "sdk/ads/host/ApplicationHelperBase.h"

#include "platform/engine/text/Format.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "sdk/ads/host/HandleDuplicatedEvent.h"
#include "sdk/foundation/tracking/TrackingManager.h"
#include "sdk/foundation/components/TypeName.h"

namespace Quorvin::SDK::Ads {

int ApplicationHelperBase::SendAnalyticsEvent(std::string_view eventName, const AnalyticsParams& parameters,
                                              bool sendCountEvent, std::optional<float> valueToSum) {
    // Perform also updates its records, so it has to see every event exactly once, including those
    // it lets through. A dropped event reports Ok, so callers cannot tell it from a sent one.
    if (Utilities::HandleDuplicatedEvent::Perform(eventName, parameters))
        return static_cast<int>(Analytics::AnalyticsResult::Ok);
    return OnAnalyticsEvent(eventName, parameters, sendCountEvent, valueToSum);
}

// The map comes from a pure virtual, so this cannot move into the constructor, where the derived
// override is not yet reachable.
void ApplicationHelperBase::Initialize() { flowToAdMapping_ = GenerateFlowToAdMapping(); }

ApplicationHelperBase::AdType ApplicationHelperBase::GetAdType(AdFlow flow) const {
    auto it = flowToAdMapping_.find(flow);
    if (it != flowToAdMapping_.end()) return it->second;
    eng::Log::Error("given flow element is not mapped to any ad type: flow=" + Enums::ToString(flow));
    return AdType::Interstitial;
}

void ApplicationHelperBase::SendTrackingEvent(std::string_view eventName, double price, std::string_view currency,
                                              const Tracking::TrackingEventData& eventExtraData) {
    Tracking::TrackingManager::TrackEvent(eventName, "", price, currency, eventExtraData);
}

std::optional<ApplicationHelperBase::AdFlow> ApplicationHelperBase::GetCrossPromoAlternativeFlow(AdType) {
    return std::nullopt;
}

void ApplicationHelperBase::Cancel(AdFlow flow) {
    // An adapter without an owner object logs an empty name instead of dereferencing null.
    eng::Log::Info(eng::Format("{0}:Cancelling: flow={1} [{2}]", Owner() ? Owner()->Name() : std::string(),
                               Enums::ToString(flow), SDK::Utilities::TypeName::OfObject(*this)));
}

void ApplicationHelperBase::ShowDevAlert(std::string_view) {}

void ApplicationHelperBase::FadeMusicTrack(std::string_view) {}

void ApplicationHelperBase::SetBusyPanelButtonAction(std::function<void()>) {}

bool ApplicationHelperBase::IsActingAsRewarded(AdFlow) { return false; }

}  // namespace Quorvin::SDK::Ads
