#pragma once
// The age and privacy gate of the application scene: before the user first plays it shows,
// by mode, the age panel (birth year), the GDPR panel (personalised adverts yes or no) or the
// consent platform's form, and the privacy panel (continue button, optionally an agree box),
// records the answers in the preferences store and derives the privacy signals the rest of the
// system reads. One showing: mode -> (age panel -> age approval) -> GDPR decision -> (consent
// form with the busy panel, or GDPR panel, or nothing) -> (privacy panel) -> finalised. Once
// finalised, the panel buttons do nothing until the next ShowIfNeeded. Main thread.
#include <functional>
#include <string>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/tasks/Task.h"
#include "platform/ui/controls/Button.h"
#include "sdk/foundation/tracking/AnalyticsParams.h"

namespace Quorvin::SDK::Components::Common {

class GateManager : public eng::GameBehaviour {
public:
    enum class GateMode : int { None = 0, PrivacyButton = 1, PrivacyCheckbox = 2, AgeYear = 3 };

    /// Preference keys: the chosen birth year (int), the UTC time the gate was passed (date
    /// text), the mode it was passed in ("<mode>:"), GDPR personalisation approved (1 or 0).
    static constexpr const char* kBirthYearKey = "BirthYear";
    static constexpr const char* kGateApprovedKey = "GateApproved";
    static constexpr const char* kGateApprovedParamsKey = "GateApprovedParams";
    static constexpr const char* kGDPRApprovedKey = "GDPRApproved";
    /// The developer alert raised while a mode is forced.
    static constexpr const char* kDebugAlert = "DEBUG_GATE_PANEL";

    // Scene-set fields.
    /// When not None, this mode is forced and the gate shows on every launch (None in a product build).
    GateMode DEBUG_GATE_PANEL = GateMode::AgeYear;
    /// The mode used when remote configuration gives none or an invalid one.
    GateMode DefaultGateSetting = GateMode::AgeYear;
    /// Whether a user without a stored birth year counts as senior.
    bool IsSeniorWhenNoAgeGate = true;
    eng::Ref<eng::SceneObject> PrivacyGate;
    eng::Ref<eng::SceneObject> GDPRGate;
    eng::Ref<eng::SceneObject> AgeGate;
    std::string PrivacyPolicyLink;
    std::string TermsLink;
    std::string RewardsPolicyLink;
    std::string PageTitle;

    /// The gate of the application scene, or none.
    static GateManager* Instance();

    /// Set-up, once: becomes the instance (a second gate logs "Multiple GatePanel instances!: "),
    /// raises the developer alert while a mode is forced, hides the panels, marks itself ready.
    void OnCreate() override;

    /// Shows the gate when it is needed; onComplete runs at once when it is not, otherwise when
    /// the gate is finalised.
    void ShowIfNeeded(std::function<void()> onComplete);
    /// Deactivates the three panels.
    void Hide();
    /// Lets the consent platform re-check consent at start; ends at once when the platform is
    /// off, otherwise once its answer arrived.
    eng::Task WaitForGDPRReconsent();
    /// Requests consent (isChild = not senior); records an answer shown now; then the callback.
    void ShowAdmobGDPRPanelIfRequired(std::function<void()> callback);
    /// Forces the consent form to change the answer; records it; then the callback.
    void ForceShowAdmobGDPRPanel(std::function<void()> callback);
    /// Opens a policy in the in-app browser: 1 privacy, 2 terms, any other id rewards.
    void OpenPolicy(int linkID);

    /// "GateApproved" is stored.
    static bool IsApprovedByUser();
    /// Same as IsApprovedByUser.
    static bool ReadyForAnalytics();
    /// "BirthYear" is stored.
    static bool IsAgeDetermined();
    /// Seniority of the stored birth year (-1 when none).
    bool IsSenior() const;
    /// -1: IsSeniorWhenNoAgeGate; otherwise born no later than the youngest senior year.
    bool IsSenior(int birthYear) const;
    /// Not senior.
    bool IsChild() const;
    /// Not senior and remote "CoppaChild" (default 1) is 1.
    bool IsCoppaChild() const;
    /// "GDPRApproved" is 1 (absent reads as 0).
    static bool IsGDPRPersonalizationApproved();
    /// Sends "GDPRGateSkipped" (no panel shown) or "GDPRGateApproved"/"GDPRGateRejected",
    /// stores "GDPRApproved", and writes the TCF consents when updateConsentManager.
    static void SetGDPRPersonalizationApproved(bool isApproved, bool updateConsentManager, bool wasGdprPanelShown);

    /// The senior age: remote "SeniorAge" (default 999) read on first use and kept for the
    /// process; a negative value counts as 999.
    static int GetSeniorAge();
    /// Current year - senior age - 1.
    static int GetYoungestSeniorYear();
    /// The device's local current year, never below 2020.
    static int GetCurrentYear();
    /// The mode is AgeYear.
    static bool IsAgeGateRequired(GateMode mode);
    /// Set-up done.
    bool IsReady() const { return ready; }

    // Panel buttons (bound in the scene).
    /// Age panel: stores the picked year and goes on to the GDPR decision. Ignored once
    /// finalised and while the picker shows its empty entry.
    void OnAgeApproved();
    /// Privacy panel: hides it and finalises (ignored once finalised).
    void OnPrivacyPanelApproved();
    /// Privacy panel: flips the agree box.
    void OnPrivacyToggle();
    /// GDPR panel: records the answer and finalises (ignored once finalised).
    void SetGDPRStatus(bool status);

    /// The gate parameters of the current showing, in order: IsFirstRun, BirthYear, mode,
    /// IsSenior (1 or 0), SeniorAge.
    Analytics::AnalyticsParams GetAnalyticsParams() const;
    /// The mode of the current showing.
    GateMode gateMode() const { return _gateMode; }
    /// The current showing is done.
    bool IsFinalized() const { return _finalized; }
    /// The year chosen in the current showing, or -1.
    int selectedYear() const { return _selectedYear; }
    /// The agree box of the privacy panel is checked.
    bool IsPrivacyToggleChecked() const { return isPrivacyToggleChecked; }

    /// Where the developer alert goes (the debug overlay sets it); none: nothing happens.
    static std::function<void(const std::string&)>& ShowDevAlertAction();
    /// Forgets the instance, the cached senior age and the alert route.
    static void ResetStatics();

private:
    void HandleGDPR();
    void OnAdmobUmpFinalized(bool isConsentRequiredOrShown, bool wasShownNow, bool isApproved, bool isError);
    void HandlePostUMP(bool required);
    void ShowPrivacyGate(GateMode mode);
    void ApplyPrivacyToggle();
    void FinalizeGate();

    // State of the run (see eng::RunState).
    struct Statics {
        eng::Ref<GateManager> instance_;
        int seniorAge = -1;
    };
    static Statics& S();

    GateMode _gateMode = GateMode::None;
    int _selectedYear = -1;
    eng::Ref<eng::SceneObject> _activeAgeGate;
    std::function<void()> _finalizationAction;
    bool _finalized = false;
    bool ready = false;
    eng::Ref<eng::Button> PrivacyGateContinueButton;
    bool isPrivacyToggleChecked = false;
};

/// "None", "PrivacyButton", "PrivacyCheckbox", "AgeYear", or the decimal value of another number.
std::string ToString(GateManager::GateMode mode);

}  // namespace Quorvin::SDK::Components::Common
