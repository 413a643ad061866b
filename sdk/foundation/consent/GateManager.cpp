/*
 * Walks the user from an optional birth-year step through a consent decision to an optional
 * privacy panel, then runs the completion given to ShowIfNeeded. The flow is event driven:
 * ShowIfNeeded starts it, and panel buttons or the consent platform's answer move it on until
 * FinalizeGate. Steps pass answers on through the preferences, so an answer must be stored before
 * the next step asks IsSenior. WaitForGDPRReconsent and the two AdmobGDPRPanel methods stand
 * outside this flow: they can change the stored approval but never finalise the gate.
 */
#include "sdk/foundation/consent/GateManager.h"

#include <memory>
#include <utility>

#include "platform/engine/time/DateTime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "sdk/foundation/consent/AdmobUMP.h"
#include "sdk/foundation/consent/AgeSelector.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/consent/GDPRHost.h"
#include "sdk/foundation/utilities/data/GameUtilsDates.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "platform/engine/core/RunState.h"

namespace Quorvin::SDK::Components::Common {
namespace GameUtils = Utilities::GameUtils;
using GDPR::GDPRHost;

std::string ToString(GateManager::GateMode mode) {
    switch (mode) {
        case GateManager::GateMode::None: return "None";
        case GateManager::GateMode::PrivacyButton: return "PrivacyButton";
        case GateManager::GateMode::PrivacyCheckbox: return "PrivacyCheckbox";
        case GateManager::GateMode::AgeYear: return "AgeYear";
    }
    // Reached only by a number without an enumerator, so a cast value of 7 gives "7".
    return std::to_string(static_cast<int>(mode));
}
GateManager::Statics& GateManager::S() { return eng::RunState<Statics>(); }


GateManager* GateManager::Instance() { return S().instance_.Get(); }

void GateManager::OnCreate() {
    // A repeated call must not register the instance or raise the alert again.
    if (ready) return;
    if (!S().instance_)
        S().instance_ = this;
    else
        eng::Log::Error("Multiple GatePanel instances!: " + Owner()->Name());
    if (DEBUG_GATE_PANEL != GateMode::None) {
        if (auto& alert = ShowDevAlertAction()) alert(kDebugAlert);
    }
    Hide();
    ready = true;
    Owner()->SetActive(true);
}

void GateManager::Hide() {
    for (const auto* panel : {&PrivacyGate, &AgeGate, &GDPRGate})
        if (eng::SceneObject* object = panel->Get()) object->SetActive(false);
}

// Clears the previous showing's state first: _finalized = false re-enables the panel buttons, and
// year -1 keeps an earlier choice out of this showing's analytics.
void GateManager::ShowIfNeeded(std::function<void()> onComplete) {
    _finalizationAction = std::move(onComplete);
    _finalized = false;
    _selectedYear = -1;

    if (DEBUG_GATE_PANEL != GateMode::None) {
        _gateMode = DEBUG_GATE_PANEL;
    } else {
        const int remote = FirebaseHelper::GetInt("ShowGatePanelSetting", static_cast<int>(DefaultGateSetting));
        // The range is checked before the cast, so a remote 4 or -1 falls back to
        // DefaultGateSetting instead of becoming a mode no branch knows.
        const bool valid = remote >= static_cast<int>(GateMode::None) && remote <= static_cast<int>(GateMode::AgeYear);
        _gateMode = valid ? static_cast<GateMode>(remote) : DefaultGateSetting;
    }

    // Having passed the gate once is not enough in AgeYear mode. A user approved under
    // PrivacyButton has no birth year, so when the remote mode becomes 3 the gate shows again to
    // ask for it.
    const bool needed = DEBUG_GATE_PANEL != GateMode::None || !eng::Preferences::HasKey(kGateApprovedKey) ||
                        (_gateMode == GateMode::AgeYear && !eng::Preferences::HasKey(kBirthYearKey));
    if (!needed) {
        if (_finalizationAction) _finalizationAction();
        return;
    }

    GDPRHost::SendAnalyticsEvent("GatePanelShow", {{"IsFirstRun", GDPRHost::IsFirstRun()}, {"Mode", ToString(_gateMode)}});
    if (_gateMode == GateMode::AgeYear) {
        eng::SceneObject* age = AgeGate.Get();
        if (!age) {
            eng::Log::Error("GateManager: no age panel to show; going on without the age");
            // Without a panel no button could ever continue the flow, so it moves on here;
            // IsSenior then uses a year stored earlier or IsSeniorWhenNoAgeGate.
            HandleGDPR();
            return;
        }
        if (eng::SceneObject* message = GameUtils::DeepChild(age, "MessageYear")) message->SetActive(true);
        // Remembered so that HandlePostUMP can take the age panel down when the GDPR panel
        // replaces it.
        _activeAgeGate = age;
        age->SetActive(true);
        return;
    }
    HandleGDPR();
}

void GateManager::OnAgeApproved() {
    if (_finalized) return;
    eng::SceneObject* age = AgeGate.Get();
    AgeSelector* selector = age ? GameUtils::DeepChild<AgeSelector>(age, "YearSelector") : nullptr;
    if (!selector) {
        eng::Log::Error("GateManager: the age panel has no \"YearSelector\" picker");
        return;
    }
    const int year = selector->GetSelectedValue();
    // The empty entry gives -1; storing it would make the age count as determined for good.
    if (year < 0) return;
    _selectedYear = year;
    // Must precede the next two calls: both the analytics parameters and HandleGDPR call IsSenior,
    // which reads the stored year and not _selectedYear.
    eng::Preferences::SetInt(kBirthYearKey, _selectedYear);
    GDPRHost::SendAnalyticsEvent("GatePanelYear", GetAnalyticsParams());
    HandleGDPR();
}

// Chooses who decides on consent. An enabled consent platform answers later through
// OnAdmobUmpFinalized; otherwise HandlePostUMP runs at once with a requirement derived from the EU
// status.
void GateManager::HandleGDPR() {
    if (GDPR::AdmobUMP::IsEnabled()) {
        GDPRHost::SetBusyPanel(true);
        // The answer may come after this object is gone, so the callback holds a Ref and checks it
        // instead of capturing a raw this.
        eng::Ref<GateManager> self(this);
        GDPR::AdmobUMP::TryRequestGDPRConsent(!IsSenior(), [self](bool requiredOrShown, bool shownNow, bool approved,
                                                                 bool error) {
            if (GateManager* gate = self.Get()) gate->OnAdmobUmpFinalized(requiredOrShown, shownNow, approved, error);
        });
        return;
    }
    // Only a definite No can lift the requirement, and only when remote "GDPRAsEU" is false; any
    // other status counts as required.
    if (GDPRHost::UserEUStatus() == GDPR::EUStat::No) {
        HandlePostUMP(FirebaseHelper::GetBool("GDPRAsEU", true));
        return;
    }
    HandlePostUMP(true);
}

void GateManager::OnAdmobUmpFinalized(bool isConsentRequiredOrShown, bool /*wasShownNow*/, bool isApproved,
                                      bool isError) {
    if (isConsentRequiredOrShown) {
        // An error without approval records nothing, so a failed request leaves the earlier
        // "GDPRApproved" value standing. An approval is recorded even when an error comes with it.
        if (!isError || isApproved) SetGDPRPersonalizationApproved(isApproved, false, true);
        GDPRHost::SetBusyPanel(false);
        FinalizeGate();
        return;
    }
    GDPRHost::SetBusyPanel(false);
    // The platform needing no consent does not end the matter: the non-EU privacy rule can still
    // make HandlePostUMP ask.
    HandlePostUMP(GDPRHost::IsNonEuPrivacyConsentRequired());
}

// Three outcomes: required and senior opens the GDPR panel and waits for SetGDPRStatus; required
// and not senior stores a refusal without asking; not required stores an approval, after which
// only seniors go on to the privacy panel.
void GateManager::HandlePostUMP(bool required) {
    const bool senior = IsSenior();
    if (required && senior) {
        if (eng::SceneObject* age = _activeAgeGate.Get()) {
            age->SetActive(false);
            _activeAgeGate = nullptr;
        }
        if (eng::SceneObject* gdpr = GDPRGate.Get()) gdpr->SetActive(true);
        return;
    }
    if (required) {
        SetGDPRPersonalizationApproved(false, false, true);
        FinalizeGate();
        return;
    }
    // The arguments mean approved, pass it to ConsentManager, no panel shown, so the event sent is
    // "GDPRGateSkipped".
    SetGDPRPersonalizationApproved(true, true, false);
    if (senior)
        ShowPrivacyGate(_gateMode);
    else
        FinalizeGate();
}

void GateManager::SetGDPRStatus(bool status) {
    if (_finalized) return;
    if (eng::SceneObject* gdpr = GDPRGate.Get()) gdpr->SetActive(false);
    SetGDPRPersonalizationApproved(status, true, true);
    FinalizeGate();
}

void GateManager::ShowPrivacyGate(GateMode mode) {
    eng::SceneObject* privacy = PrivacyGate.Get();
    // None and AgeYear have no privacy step and finalise straight away. A missing panel is logged
    // and finalises too, so the completion still runs.
    if ((mode != GateMode::PrivacyButton && mode != GateMode::PrivacyCheckbox) || !privacy) {
        if (mode == GateMode::PrivacyButton || mode == GateMode::PrivacyCheckbox)
            eng::Log::Error("GateManager: no privacy panel to show");
        FinalizeGate();
        return;
    }
    privacy->SetActive(true);
    // Looked up at each showing and kept, because ApplyPrivacyToggle needs the button on every
    // flip of the box.
    PrivacyGateContinueButton = GameUtils::DeepChild<eng::Button>(privacy, "ContinueButton");
    if (eng::Button* button = PrivacyGateContinueButton.Get()) button->Owner()->SetActive(true);
    if (eng::SceneObject* toggle = GameUtils::DeepChild(privacy, "AgreeToggle"))
        toggle->SetActive(mode == GateMode::PrivacyCheckbox);
    if (mode == GateMode::PrivacyCheckbox) {
        // Consent from an earlier showing must not carry over: the box starts unchecked, which
        // also locks the continue button until the user ticks it.
        isPrivacyToggleChecked = false;
        ApplyPrivacyToggle();
    }
}

void GateManager::OnPrivacyToggle() {
    isPrivacyToggleChecked = !isPrivacyToggleChecked;
    ApplyPrivacyToggle();
}

void GateManager::ApplyPrivacyToggle() {
    if (eng::Button* button = PrivacyGateContinueButton.Get()) button->SetInteractable(isPrivacyToggleChecked);
    eng::SceneObject* privacy = PrivacyGate.Get();
    if (eng::SceneObject* mark = privacy ? GameUtils::DeepChild(privacy, "Checkmark") : nullptr)
        mark->SetActive(isPrivacyToggleChecked);
}

void GateManager::OnPrivacyPanelApproved() {
    if (_finalized) return;
    if (eng::SceneObject* privacy = PrivacyGate.Get()) privacy->SetActive(false);
    FinalizeGate();
}

// The common end of every path through the gate. Storing kGateApprovedKey is what lets later calls
// of ShowIfNeeded skip the gate.
void GateManager::FinalizeGate() {
    GDPRHost::SendAnalyticsEvent("GatePanelApprove", GetAnalyticsParams());
    if (IsSenior()) GDPRHost::SendAnalyticsEvent("IsSenior", {{"BirthYear", _selectedYear}});
    GameUtils::SetPrefsDate(kGateApprovedKey, eng::DateTime::UtcNow());
    // The colon is part of the stored format, for example "AgeYear:".
    eng::Preferences::SetString(kGateApprovedParamsKey, ToString(_gateMode) + ":");
    // Marked before the completion runs, so a panel event raised from inside it is ignored.
    _finalized = true;
    if (_finalizationAction) _finalizationAction();
}

Analytics::AnalyticsParams GateManager::GetAnalyticsParams() const {
    return {{"IsFirstRun", GDPRHost::IsFirstRun()},
            {"BirthYear", _selectedYear},
            {"mode", ToString(_gateMode)},
            {"IsSenior", IsSenior() ? 1 : 0},
            {"SeniorAge", GetSeniorAge()}};
}

eng::Task GateManager::WaitForGDPRReconsent() {
    if (!GDPR::AdmobUMP::IsEnabled()) co_return;
    // Shared ownership keeps the flag valid if the callback fires after this coroutine has been
    // destroyed. An answer given during the request itself sets it before the loop, so no frame is
    // waited.
    auto closed = std::make_shared<bool>(false);
    ShowAdmobGDPRPanelIfRequired([closed] { *closed = true; });
    while (!*closed) co_await eng::NextFrame();
}

void GateManager::ShowAdmobGDPRPanelIfRequired(std::function<void()> callback) {
    GDPR::AdmobUMP::TryRequestGDPRConsent(
        !IsSenior(), [callback = std::move(callback)](bool requiredOrShown, bool shownNow, bool approved, bool error) {
            // Unlike OnAdmobUmpFinalized this also demands shownNow, so a re-check that displays
            // no form leaves the stored answer and the analytics alone.
            if (requiredOrShown && shownNow && (!error || approved)) SetGDPRPersonalizationApproved(approved, false, true);
            if (callback) callback();
        });
}

void GateManager::ForceShowAdmobGDPRPanel(std::function<void()> callback) {
    GDPR::AdmobUMP::ForceRequestGDPRConsent(
        [callback = std::move(callback)](bool requiredOrShown, bool /*shownNow*/, bool approved, bool error) {
            // The form was requested explicitly, so shownNow is not consulted; an error without
            // approval still keeps the old answer.
            if ((!error || approved) && requiredOrShown) SetGDPRPersonalizationApproved(approved, false, true);
            if (callback) callback();
        });
}

}  // namespace Quorvin::SDK::Components::Common
