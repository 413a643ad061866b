// GateManager: the stored answers, seniority and child signals, policy links and statics.
#include <algorithm>

#include "platform/engine/time/DateTime.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/services/registry/Services.h"
#include "sdk/foundation/consent/ConsentManager.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/consent/GDPRHost.h"
#include "sdk/foundation/consent/GateManager.h"
#include "platform/engine/core/RunState.h"

namespace Quorvin::SDK::Components::Common {

bool GateManager::IsApprovedByUser() { return eng::Preferences::HasKey(kGateApprovedKey); }

bool GateManager::ReadyForAnalytics() { return IsApprovedByUser(); }

bool GateManager::IsAgeDetermined() { return eng::Preferences::HasKey(kBirthYearKey); }

// The default -1 is the marker that the overload below takes as "no year stored".
bool GateManager::IsSenior() const { return IsSenior(eng::Preferences::GetInt(kBirthYearKey, -1)); }

bool GateManager::IsSenior(int birthYear) const {
    if (birthYear == -1) return IsSeniorWhenNoAgeGate;
    return birthYear <= GetYoungestSeniorYear();
}

bool GateManager::IsChild() const { return !IsSenior(); }

// The child signal needs both conditions, so a remote "CoppaChild" of 0 turns it off even for a
// user who is not senior.
bool GateManager::IsCoppaChild() const { return !IsSenior() && FirebaseHelper::GetInt("CoppaChild", 1) == 1; }

bool GateManager::IsGDPRPersonalizationApproved() { return eng::Preferences::GetInt(kGDPRApprovedKey, 0) == 1; }

// Whether a panel was shown is tested first, so a skipped gate reports "GDPRGateSkipped" whatever
// the answer; the answer itself is still stored.
void GateManager::SetGDPRPersonalizationApproved(bool isApproved, bool updateConsentManager, bool wasGdprPanelShown) {
    const char* event = !wasGdprPanelShown ? "GDPRGateSkipped" : (isApproved ? "GDPRGateApproved" : "GDPRGateRejected");
    GDPR::GDPRHost::SendAnalyticsEvent(event);
    eng::Preferences::SetInt(kGDPRApprovedKey, isApproved ? 1 : 0);
    if (updateConsentManager) GDPR::ConsentManager::SetConsent(isApproved);
}

int GateManager::GetSeniorAge() {
    if (S().seniorAge == -1) {
        const int remote = FirebaseHelper::GetInt("SeniorAge", 999);
        // Mapping negatives to 999 also protects the cache: -1 marks "not read yet", so a remote
        // -1 kept as it is would be read again on every call.
        S().seniorAge = remote < 0 ? 999 : remote;
    }
    return S().seniorAge;
}

// The extra 1 covers a birthday still to come this year. In 2024 with senior age 16 the result is
// 2007: someone born in 2008 may still be 15 and is not senior. With the default 999 it is 1024,
// so no realistic birth year qualifies.
int GateManager::GetYoungestSeniorYear() { return GetCurrentYear() - GetSeniorAge() - 1; }

// A device clock reset to 1970 gives 2020, which keeps the seniority limit plausible.
int GateManager::GetCurrentYear() { return std::max(eng::DateTime::Now().Year(), 2020); }

bool GateManager::IsAgeGateRequired(GateMode mode) { return mode == GateMode::AgeYear; }

void GateManager::OpenPolicy(int linkID) {
    const std::string& link = linkID == 1 ? PrivacyPolicyLink : (linkID == 2 ? TermsLink : RewardsPolicyLink);
    eng::BrowserOptions options;
    options.pageTitle = PageTitle;
    eng::Services::Browser().OpenInAppBrowser(link, options);
}

struct GateManagerDevAlert {
    std::function<void(const std::string&)> action;
};
// Returns a reference, so callers install a route by assigning to it and must test it for empty
// before calling.
std::function<void(const std::string&)>& GateManager::ShowDevAlertAction() {
    return eng::RunState<GateManagerDevAlert>().action;
}

void GateManager::ResetStatics() {
    S().instance_ = nullptr;
    S().seniorAge = -1;
    ShowDevAlertAction() = nullptr;
}

}  // namespace Quorvin::SDK::Components::Common
