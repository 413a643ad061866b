#pragma once
// The in-app review package: request a review flow, then launch it with the received info. Either
// step can fail; callers then open the store page.
#include <string>

#include "platform/services/async/AsyncTask.h"

namespace eng {

/// What a review-flow request hands back for the launch.
struct ReviewInfo {
    std::string token;
};

class ReviewService {
public:
    virtual ~ReviewService() = default;

    /// False where the platform has no in-app review at all: callers open the store page at once.
    virtual bool IsAvailable() { return true; }
    /// Requests a review flow; faults when in-app review is unavailable.
    virtual AsyncTask<ReviewInfo> RequestReviewFlow() = 0;
    /// Launches the flow; completes when it closed, faults on an error.
    virtual AsyncAction LaunchReviewFlow(const ReviewInfo& info) = 0;
    /// Blocks until every callback started so far has run (tests).
    virtual void WaitIdle() {}
};

}  // namespace eng
