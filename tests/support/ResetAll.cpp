#include "support/ResetAll.h"

#include "shell/audio/AudioManager.h"
#include "shell/audio/MusicManager.h"
#include "shell/audio/VFXManager.h"
#include "shell/fitting/FittingStatics.h"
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
#include "sdk/foundation/components/ResetUtilities.h"
#include "progress/UserData.h"
#include "shell/startup/AppManager.h"
#include "progress/MergeData.h"
#include "sdk/ads/AdManager.h"
#include "sdk/ads/HandleDuplicatedEvent.h"
#include "sdk/foundation/tracking/DebugTrackingRequestPanel.h"
#include "sdk/foundation/tracking/FirebaseAnalyticsHelper.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/tracking/TrackingManager.h"
#include "sdk/foundation/consent/AgeSelector.h"
#include "sdk/foundation/consent/GDPRValidation.h"
#include "sdk/foundation/consent/GateManager.h"
#include "sdk/ads/AdmobAds.h"
#include "sdk/ads/CrossPromotionStatics.h"
#include "platform/services/AdMediationSdk.h"
#include "shell/navigation/ResetFlowStatics.h"
#include "games/flight/FlightStatics.h"
#include "games/merge/MergeAlbumManager.h"
#include "games/merge/MergeManager.h"
#include "games/petjump/PetjumpGameManager.h"
#include "shell/notifications/ResetServicesStatics.h"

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
    Quorvin::SDK::Ads::ResetCrossPromotionForTests();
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
    ResetFlightStatics();
    MergeAlbumManager::ResetStatics();
    MergeManager::ResetStatics();
    PetjumpGameManager::ResetStatics();
    ResetServicesStatics();
}

}  // namespace testing_support
