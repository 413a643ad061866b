/*
 * Decides whether the rating popup may appear and carries a press of its rate button through to
 * the end. ShowIfNeeded keeps the caller's callback and opens the popup through SetIsActive, which
 * stores the time that the next gap is measured from. OnRate starts a timed task, and either that
 * task or a return to the application reaches FinishRate, which closes the popup and records the
 * rating as done.
 */
#include "shell/ui/RatePopup.h"

#include <exception>

#include "shell/startup/AppManager.h"
#include "shell/notifications/RatingHelper.h"
#include "progress/content/GameElementType.h"
#include "progress/player/UserData.h"
#include "platform/engine/time/DateTime.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/services/registry/Services.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/utilities/data/GameUtilsDates.h"

namespace {

using Quorvin::SDK::FirebaseHelper;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

eng::DateTime FirstRunTime() {
    if (AppManager* root = AppManager::Instance()) return root->FirstRunTime();
    return GameUtils::GetPrefsDate(AppManager::kFirstRunTimeKey, eng::DateTime::UtcNow());
}

}  // namespace

bool RatePopup::IsActive() const { return Owner()->ActiveSelf(); }

void RatePopup::SetIsActive(bool value) {
    Owner()->SetActive(value);
    if (!value) return;
    AppManager::AnalyticsEvent("RatingInit");
    GameUtils::SetPrefsDate(RATING_LAST_KEY, eng::DateTime::UtcNow());
}

bool RatePopup::RatingDone() { return eng::Preferences::GetInt(RATING_DONE_KEY, 0) > 0; }

void RatePopup::SetRatingDone(bool value) { eng::Preferences::SetInt(RATING_DONE_KEY, value ? 1 : 0); }

bool RatePopup::ShowIfNeeded(std::function<void()> callback) {
    // Stored before the rules are checked, so a refused call also replaces the earlier callback;
    // Close is what runs it.
    callback_ = std::move(callback);
    if (RatingDone()) return false;
    if (eng::Services::Device().Reachability() == eng::InternetReachability::NotReachable) return false;
    if (!UserData::OnBoardingDone()) return false;
    if (UserData::GetCurrentLevel(GameElementType::Creature) < FirebaseHelper::GetInt(kMinLevelKey, kDefaultMinLevel))
        return false;
    eng::DateTime now = eng::DateTime::UtcNow();
    try {
        if (!eng::Preferences::HasKey(RATING_LAST_KEY)) {
            float minutesToFirst = FirebaseHelper::GetFloat(kMinutesToFirstKey, kDefaultMinutesToFirst);
            double minutes = (now - FirstRunTime().ToUniversalTime()).TotalMinutes();
            // With the default of 12, exactly 12 minutes since the first run refuses and 13 shows.
            // A remote value of -0.5 or less turns the first showing off.
            if (minutesToFirst > -0.5f && minutes > minutesToFirst) {
                SetIsActive(true);
                return true;
            }
            return false;
        }
        int daysBetween = FirebaseHelper::GetInt(kDaysBetweenKey, kDefaultDaysBetween);
        eng::DateTime last = GameUtils::GetPrefsDate(RATING_LAST_KEY, now).ToUniversalTime();
        // With the default of 3, a gap of exactly 3 days refuses and 4 days shows; a negative
        // remote value stops repeat showings.
        if (daysBetween >= 0 && (now - last).TotalDays() > daysBetween) {
            SetIsActive(true);
            return true;
        }
        return false;
    } catch (const std::exception& e) {
        AppManager::AnalyticsParams params;
        params.Add("type", std::string("RatingDateParse"));
        params.Add("message", std::string(e.what()));
        AppManager::AnalyticsEvent("Error", params);
        return false;
    }
}

void RatePopup::OnRate() {
    if (RatingDone() || rating_) return;
    StartTask(RateTask());
}

eng::Task RatePopup::RateTask() {
    rating_ = true;
    AppManager::BusyPanelShow(false);
    AppManager::CrashlyticsLog("[VRN/RatePopup]:  OnRate");
    RatingHelper::AskForRating(true);
    co_await eng::WaitSeconds(kRateWaitSeconds);
    FinishRate();
}

void RatePopup::FinishRate() {
    rating_ = false;
    // Close runs the callback before the done flag is written, so a callback that asks RatingDone
    // still gets the old value.
    Close();
    SetRatingDone(true);
    AppManager::AnalyticsEvent("RatingTap");
}

void RatePopup::Close() {
    AppManager::BusyPanelHide();
    // Moved out and cleared before the call, so a nested Close from inside the callback cannot run
    // it twice.
    auto callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback();
    Owner()->SetActive(false);
}

void RatePopup::Start() {
    if (subscribed_) return;
    if (AppManager* root = AppManager::Instance()) {
        // The subscription may outlast the popup's use, so the handler holds a reference it can
        // test instead of a bare pointer.
        eng::Ref<RatePopup> self(this);
        resumeSub_ = root->OnResume.Subscribe([self] {
            if (self) self->OnAppResume();
        });
        subscribed_ = true;
    }
}

void RatePopup::OnAppResume() {
    if (!IsActive()) return;
    // Ends the pending wait first; otherwise the task could reach FinishRate a second time.
    StopAllTasks();
    if (rating_)
        FinishRate();  // the wait was cut short: finish the press so the touch blocker goes
    else if (RatingDone())
        Close();
}

void RatePopup::OnDestroy() { resumeSub_.Reset(); }
