#pragma once
// The rating popup of the common UI: its show rules (onboarding done, a minimum creature level,
// a first delay after the first launch and a gap of days between showings, all remote) and its
// rate button, which starts the rating, blocks touches for 2 s and closes. A return to the
// application while the button's wait runs finishes the press at once (the store page pauses the
// application), so the touch blocker never outlives the popup. Main thread.
#include <functional>

#include "platform/engine/core/Event.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "shell/navigation/ICommonPopup.h"
#include "platform/engine/tasks/Task.h"

class RatePopup : public eng::GameBehaviour, public ICommonPopup {
public:
    /// Closing at a screen change: SetIsActive(false).
    void CloseFromCommonUI() override { SetIsActive(false); }
    /// Preference keys.
    static constexpr const char* RATING_DONE_KEY = "RATING_DONE_KEY";
    static constexpr const char* RATING_LAST_KEY = "RATING_LAST_KEY";
    /// Remote keys and defaults.
    static constexpr const char* kMinLevelKey = "RatePopupMinLevel";
    static constexpr int kDefaultMinLevel = 2;
    static constexpr const char* kMinutesToFirstKey = "RatePopupMinutesToFirst";
    static constexpr float kDefaultMinutesToFirst = 12.0f;
    static constexpr const char* kDaysBetweenKey = "RatePopupDaysBetween";
    static constexpr int kDefaultDaysBetween = 3;
    /// Seconds the rate button blocks touches before the popup closes.
    static constexpr double kRateWaitSeconds = 2.0;

    /// The popup object is active.
    bool IsActive() const;
    /// Activates or deactivates the popup object; activation sends "RatingInit" and stores the
    /// showing time (UTC).
    void SetIsActive(bool value);
    /// "RATING_DONE_KEY" is above 0.
    static bool RatingDone();
    static void SetRatingDone(bool value);

    /// Stores the callback and shows the popup when the rules allow; true when shown.
    bool ShowIfNeeded(std::function<void()> callback);
    /// The rate button.
    void OnRate();
    /// Hides the busy panel, runs and clears the callback, deactivates the popup.
    void Close();
    /// The rate button's wait is running.
    bool IsRating() const { return rating_; }

    void Start() override;
    void OnDestroy() override;

private:
    eng::Task RateTask();
    void FinishRate();
    void OnAppResume();

    std::function<void()> callback_;
    bool rating_ = false;
    bool subscribed_ = false;
    eng::Subscription resumeSub_;
};
