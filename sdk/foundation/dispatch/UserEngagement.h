#pragma once
// How long the user really played: scaled frame time added up while no advert is on screen,
// over all launches, reported as the time gained since the previous report. The total is held
// in double precision (a float total stops counting after about 146 hours) and stored as the
// float preference "EngagementTime" at every report. Main thread only.
#include <functional>

namespace Quorvin::SDK {

class UserEngagement {
public:
    /// Advert time is not counted.
    static constexpr bool INCLUDE_ADVERTISEMENT_TIME = false;
    /// The preferences key of the stored total (seconds, float).
    static constexpr const char* kEngagementTimeKey = "EngagementTime";

    /// Once a frame: adds the frame's scaled delta time unless an advert plays; the first call of
    /// a launch loads the stored total. A second call in the same frame raises Exception
    /// "Duplicate UserEngagement.Update: This method should be called only once per frame."
    static void Update();
    /// Seconds gained since the previous report (never negative); stores the total.
    static double GetEngagementInterval();
    /// The stored "EngagementTime" (0 when absent).
    static float EngagementTime();

    /// Installs the advertising manager's "an advert is on screen" flag (none: never playing).
    static void SetAdPlayingSource(std::function<bool()> source);
    /// Whether an advert is on screen now (false without a source).
    static bool IsAdPlaying();

    /// Back to the not-loaded state without a source (tests).
    static void ResetForTests();

private:
    static void LoadIfNeeded();

    // State of the run (see eng::RunState).
    struct Statics {
        double engagementTime_ = -1;
        double lastEngagementTime_ = 0;
        int frameCount_ = -999;
        std::function<bool()> adPlayingSource_;
    };
    static Statics& S();
};

}  // namespace Quorvin::SDK
