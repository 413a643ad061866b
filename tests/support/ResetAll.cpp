#include "support/ResetAll.h"

#include "app/shell/AudioManager.h"
#include "app/shell/MusicManager.h"
#include "app/shell/VFXManager.h"
#include "app/shell/FittingStatics.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Random.h"
#include "platform/engine/SharedPreferences.h"
#include "platform/engine/WallClock.h"
#include "platform/physics/Physics.h"
#include "platform/render/Quality.h"
#include "platform/render/RenderPipelineSettings.h"
#include "platform/render/Screen.h"
#include "platform/services/Services.h"
#include "platform/ui/Localization.h"
#include "sdk/foundation/ResetUtilities.h"
#include "game/progress/UserData.h"
#include "app/shell/AppManager.h"
#include "game/progress/MergeData.h"
#include "sdk/ads/AdManager.h"
#include "sdk/ads/HandleDuplicatedEvent.h"
#include "sdk/foundation/DebugTrackingRequestPanel.h"
#include "sdk/foundation/FirebaseAnalyticsHelper.h"
#include "sdk/foundation/FirebaseHelper.h"
#include "sdk/foundation/TrackingManager.h"
#include "sdk/foundation/AgeSelector.h"
#include "sdk/foundation/GDPRValidation.h"
#include "sdk/foundation/GateManager.h"
#include "sdk/ads/AdmobAds.h"
#include "platform/services/AdMediationSdk.h"
#include "app/shell/ResetFlowStatics.h"
#include "app/shell/ResetServicesStatics.h"

namespace testing_support {

void ResetAll() {
    eng::Services::Reset();
    eng::Log::Reset();
    eng::Application::Reset();
    eng::WallClock::Release();
    eng::Preferences::ResetForTests();
    eng::SharedPreferences::ResetForTests();
    eng::Physics::ResetForTests();
    eng::Random::Reset();
    eng::Screen::Reset();
    eng::Quality::Reset();
    eng::RenderPipelineSettings::Reset();
    eng::Localization::Reset();
    Quorvin::SDK::Utilities::ResetUtilitiesForTests();
    Quorvin::SDK::FirebaseHelper::ResetForTests();
    UserData::ResetForTests();
    AppManager::ResetForTests();
    Quorvin::SDK::Configuration::FirebaseAnalyticsHelper::ResetForTests();
    Quorvin::SDK::Tracking::TrackingManager::ResetForTests();
    Quorvin::SDK::Tracking::Utilities::DebugTrackingRequestPanel::ResetForTests();
    Quorvin::SDK::AdManager::ResetForTests();
    Quorvin::SDK::Ads::Providers::AdmobAds::ResetForTests();
    eng::AdMediationSdks::Reset();
    Quorvin::SDK::Ads::Utilities::HandleDuplicatedEvent::ResetForTests();
    Quorvin::SDK::Components::Common::GateManager::ResetStatics();
    Quorvin::SDK::Components::Common::AgeSelector::ResetStatics();
    Quorvin::SDK::Ads::Utilities::GDPRValidation::ResetForTests();
    MergeData::ResetForTests();
    AudioManager::ResetForTests();
    MusicManager::ResetForTests();
    VFXManager::ResetForTests();
    ResetFittingStatics();
    ResetFlowStatics();
    ResetServicesStatics();
}

}  // namespace testing_support
