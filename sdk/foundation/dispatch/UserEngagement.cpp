/*
 * Adds up frame time in memory and turns it into intervals for reports. Update grows the running
 * total, and GetEngagementInterval returns its distance from the mark left by the previous report,
 * then moves the mark and stores the total. Both load the stored total before they use it, through
 * LoadIfNeeded, where a negative total means not loaded yet.
 */
#include "sdk/foundation/dispatch/UserEngagement.h"

#include <cmath>

#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/time/Time.h"
#include "sdk/foundation/components/Exceptions.h"
#include "platform/engine/core/RunState.h"

namespace Quorvin::SDK {

UserEngagement::Statics& UserEngagement::S() { return eng::RunState<Statics>(); }


void UserEngagement::Update() {
    const int frame = eng::Time::FrameCount();
    if (S().frameCount_ == frame)
        throw Exception("Duplicate UserEngagement.Update: This method should be called only once per frame.");
    S().frameCount_ = frame;
    // The frame number is already recorded, so a second call in an advert frame throws too.
    if (!INCLUDE_ADVERTISEMENT_TIME && IsAdPlaying()) return;
    LoadIfNeeded();
    S().engagementTime_ += eng::Time::DeltaTime();
}

double UserEngagement::GetEngagementInterval() {
    // A report before the first frame of a launch loads the stored total first, so neither the
    // result nor the stored value can go negative.
    LoadIfNeeded();
    const double interval = S().engagementTime_ - S().lastEngagementTime_;
    S().lastEngagementTime_ = S().engagementTime_;
    eng::Preferences::SetFloat(kEngagementTimeKey, static_cast<float>(S().engagementTime_));
    return interval;
}

float UserEngagement::EngagementTime() { return eng::Preferences::GetFloat(kEngagementTimeKey, 0.0f); }

void UserEngagement::SetAdPlayingSource(std::function<bool()> source) { S().adPlayingSource_ = std::move(source); }

bool UserEngagement::IsAdPlaying() { return S().adPlayingSource_ && S().adPlayingSource_(); }

void UserEngagement::ResetForTests() {
    S().engagementTime_ = -1;
    S().lastEngagementTime_ = 0;
    S().frameCount_ = -999;
    S().adPlayingSource_ = nullptr;
}

void UserEngagement::LoadIfNeeded() {
    if (S().engagementTime_ >= 0) return;
    double stored = eng::Preferences::GetFloat(kEngagementTimeKey, 0.0f);
    if (!std::isfinite(stored) || stored < 0) {
        eng::Log::Warning("UserEngagement: stored EngagementTime is not a valid duration; counting from 0");
        stored = 0;
    }
    S().engagementTime_ = stored;
    // Mark and total start equal, so earlier launches are not reported again: a stored 100 plus 5
    // seconds played gives an interval of 5, not 105.
    S().lastEngagementTime_ = stored;
}

}  // namespace Quorvin::SDK
