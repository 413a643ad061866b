#include "sdk/foundation/dispatch/UserEngagement.h"

#include <cmath>

#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/time/Time.h"
#include "sdk/foundation/components/Exceptions.h"

namespace Quorvin::SDK {

double UserEngagement::engagementTime_ = -1;
double UserEngagement::lastEngagementTime_ = 0;
int UserEngagement::frameCount_ = -999;
std::function<bool()> UserEngagement::adPlayingSource_;

void UserEngagement::Update() {
    const int frame = eng::Time::FrameCount();
    if (frameCount_ == frame)
        throw Exception("Duplicate UserEngagement.Update: This method should be called only once per frame.");
    frameCount_ = frame;
    if (!INCLUDE_ADVERTISEMENT_TIME && IsAdPlaying()) return;
    LoadIfNeeded();
    engagementTime_ += eng::Time::DeltaTime();
}

double UserEngagement::GetEngagementInterval() {
    // A report before the first frame of a launch loads the stored total first, so neither the
    // result nor the stored value can go negative.
    LoadIfNeeded();
    const double interval = engagementTime_ - lastEngagementTime_;
    lastEngagementTime_ = engagementTime_;
    eng::Preferences::SetFloat(kEngagementTimeKey, static_cast<float>(engagementTime_));
    return interval;
}

float UserEngagement::EngagementTime() { return eng::Preferences::GetFloat(kEngagementTimeKey, 0.0f); }

void UserEngagement::SetAdPlayingSource(std::function<bool()> source) { adPlayingSource_ = std::move(source); }

bool UserEngagement::IsAdPlaying() { return adPlayingSource_ && adPlayingSource_(); }

void UserEngagement::ResetForTests() {
    engagementTime_ = -1;
    lastEngagementTime_ = 0;
    frameCount_ = -999;
    adPlayingSource_ = nullptr;
}

void UserEngagement::LoadIfNeeded() {
    if (engagementTime_ >= 0) return;
    double stored = eng::Preferences::GetFloat(kEngagementTimeKey, 0.0f);
    if (!std::isfinite(stored) || stored < 0) {
        eng::Log::Warning("UserEngagement: stored EngagementTime is not a valid duration; counting from 0");
        stored = 0;
    }
    engagementTime_ = stored;
    lastEngagementTime_ = stored;
}

}  // namespace Quorvin::SDK
