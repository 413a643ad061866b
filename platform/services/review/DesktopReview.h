#pragma once
// Desktop in-app review: there is none, so callers take their store-page path.
#include "platform/services/review/ReviewService.h"

namespace eng {

class DesktopReview final : public ReviewService {
public:
    static constexpr const char* kUnavailable = "In-app review is not available on this platform";

    bool IsAvailable() override { return false; }
    /// Faults at once with kUnavailable.
    AsyncTask<ReviewInfo> RequestReviewFlow() override;
    /// Faults at once with kUnavailable.
    AsyncAction LaunchReviewFlow(const ReviewInfo& info) override;
};

}  // namespace eng
