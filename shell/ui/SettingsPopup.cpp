/*
 * Keeps the settings controls in step with the state they stand for. Show refreshes them, and the
 * haptics and adverts toggles change a setting held elsewhere, then redraw from what they read
 * back. UpdatePersonalizedAds chooses the source of the adverts switch on each call, and its
 * result also selects the popup's layout. OnCreate has to resolve the children before the other
 * methods are useful, since a control whose reference is empty is skipped.
 */
#include "shell/ui/SettingsPopup.h"

#include "shell/audio/AudioMusicToggles.h"
#include "shell/startup/AppManager.h"
#include "shell/notifications/RatingHelper.h"
#include "shell/audio/VibrationManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"
#include "platform/services/registry/Services.h"
#include "platform/ui/graphics/Label.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/consent/AdmobUMP.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "sdk/foundation/consent/GateManager.h"

namespace {

using Quorvin::SDK::AdManager;
using Quorvin::SDK::Components::Common::GateManager;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

// Without a gate the answer is false, which keeps the adverts toggle hidden.
bool IsSenior() {
    GateManager* gate = GateManager::Instance();
    return gate && gate->IsSenior();
}

void SetActive(const eng::Ref<eng::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// The advertising manager's restricted-data-processing switch; off without a manager.
bool RequireRDP() {
    AdManager* ads = AdManager::Instance();
    return ads && ads->RequireRDP();
}

bool IsAskedRDP() {
    AdManager* ads = AdManager::Instance();
    return ads && ads->IsAskedRDP();
}

}  // namespace

void SettingsPopup::OnCreate() {
    eng::SceneObject* object = Owner();
    AudioMusicToggles = GetComponent<::AudioMusicToggles>();
    DeviceId = GameUtils::DeepChild<eng::Label>(object, kDeviceId);
    VerNumText = GameUtils::DeepChild<eng::Label>(object, kVerNumText);
    PopupInner = GameUtils::DeepChild<eng::Animator>(object, kPopupInner);
    AdsToggle = GameUtils::DeepChild(object, kAdsToggle);
    // Searched under the toggle rather than the whole popup, so a "Block" elsewhere in the popup
    // is not taken by mistake.
    if (AdsToggle) AdsBlock = GameUtils::DeepChild(AdsToggle.Get(), kAdsBlock);
    if (eng::SceneObject* haptic = GameUtils::DeepChild(object, kHapticToggle))
        VibrationSettingsButtonOff = GameUtils::DeepChild(haptic, kHapticOff);
    if (DeviceId) DeviceId->SetText(eng::Services::Device().UniqueIdentifier());
}

void SettingsPopup::Show() {
    Owner()->SetActive(true);
    // Runs before the trigger is set because its result picks the layout with or without the
    // adverts toggle. Opening the popup is not a player's choice, so no toggle event is sent.
    bool shown = UpdatePersonalizedAds(false);
    lastTrigger_ = shown ? kTriggerAndroidPA : kTriggerAndroid;
    if (PopupInner) PopupInner->SetTrigger(lastTrigger_);
    if (AudioMusicToggles) AudioMusicToggles->Refresh();
    SetHapticMarker();
    AppManager::AnalyticsEvent("ShowSettings");
    GateManager* gate = GateManager::Instance();
    bool child = gate && gate->IsChild();
    if (VerNumText)
        VerNumText->SetText("Version: " + eng::Application::Version() + " [" + (child ? "C" : "M") + "]");
}

void SettingsPopup::Hide() { Owner()->SetActive(false); }

bool SettingsPopup::UpdatePersonalizedAds(bool sendAnalytics) {
    bool shown = false;
    bool block = false;
    // The marker has opposite senses in the two branches: here it appears when restriction was
    // asked for, below when consent is absent. sendAnalytics has no effect in this branch.
    if (RequireRDP()) {
        shown = IsSenior();
        block = IsAskedRDP();
    } else {
        bool approved = GateManager::IsGDPRPersonalizationApproved();
        if (sendAnalytics) {
            AppManager::AnalyticsParams params;
            params.Add("approved", approved ? 1 : 0);
            AppManager::AnalyticsEvent("GDPRAboutToggle", params);
        }
        AdManager* ads = AdManager::Instance();
        // Needs a senior player, an advertising manager and an EU status other than No; if one is
        // lacking, the toggle is hidden.
        shown = IsSenior() && ads && ads->GetUserEUStatus() != AdManager::EUStat::No;
        block = !approved;
    }
    SetActive(AdsBlock, block);
    SetActive(AdsToggle, shown);
    return shown;
}

void SettingsPopup::OnPersonalizedAdsToggle() {
    if (RequireRDP()) {
        // The manager needs no null check here, because RequireRDP is true only when one exists.
        AdManager::Instance()->UserSetRDP(!IsAskedRDP());
        UpdatePersonalizedAds(true);
        return;
    }
    GateManager* gate = GateManager::Instance();
    namespace UMP = Quorvin::SDK::GDPR;
    if (gate && UMP::AdmobUMP::IsEnabled() && UMP::AdmobUMP::IsConsentRequiredOrShown()) {
        AppManager::BusyPanelShow(false);
        eng::Ref<SettingsPopup> self(this);
        gate->ForceShowAdmobGDPRPanel([self] {
            // The busy panel is hidden before the popup is tested, so touches are released even if
            // the popup was destroyed while the consent panel was open.
            AppManager::BusyPanelHide();
            if (self) self->UpdatePersonalizedAds(true);
        });
        return;
    }
    // Reached when there is no gate or the consent form does not apply: the stored approval is
    // flipped directly.
    GateManager::SetGDPRPersonalizationApproved(!GateManager::IsGDPRPersonalizationApproved(), true, false);
    UpdatePersonalizedAds(true);
}

void SettingsPopup::SetHapticMarker() { SetActive(VibrationSettingsButtonOff, !VibrationManager::IsVibrationActive()); }

void SettingsPopup::UpdateVibrations() {
    VibrationManager::SetVibrationActive(!VibrationManager::IsVibrationActive());
    // The marker and the event both read the switch after the flip, so they report the new state.
    SetHapticMarker();
    AppManager::AnalyticsParams params;
    params.Add("Value", std::string(VibrationManager::IsVibrationActive() ? "on" : "off"));
    params.Add("screen", Owner()->Name());
    AppManager::AnalyticsEvent("ToggleHaptic", params);
}

void SettingsPopup::TapID() {
    double now = eng::Time::RealtimeSinceStartup();
    // A negative tapTime means no tap yet. Taps at 0, 0.3 and 0.6 s count 1, 2, 3 and copy the id;
    // a gap of 0.4 s or more starts again at 1.
    if (tapTime >= 0 && now - tapTime < kTapGapSeconds)
        ++tapCtr;
    else
        tapCtr = 1;
    tapTime = now;
    if (tapCtr >= kTapsToCopy) {
        eng::Log::Info("copy id to clipboard");
        eng::Services::Device().SetClipboardText(DeviceId ? DeviceId->Text() : eng::Services::Device().UniqueIdentifier());
        // After a copy at 0.6 s, quick taps at 0.9 and 1.2 s count 2 and 3, so two more are enough
        // to copy again.
        tapCtr = 1;  // the copying tap opens the next series
    }
}

void SettingsPopup::OpenPolicy(int linkID) {
    if (GateManager* gate = GateManager::Instance()) gate->OpenPolicy(linkID);
}

// Unlike the rating popup's button, this one starts no wait, shows no busy panel and does not
// itself set the rating-done flag.
void SettingsPopup::OnRate() {
    AppManager::CrashlyticsLog("[VRN/AboutPanel]:  OnRate");
    RatingHelper::AskForRating(false);
    AppManager::AnalyticsEvent("RatingTapInSettings");
}
