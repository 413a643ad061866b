/*
 * Answers both review steps with tasks that have already failed, so no flow starts.
 */
#include "platform/services/review/DesktopReview.h"

namespace eng {

AsyncTask<ReviewInfo> DesktopReview::RequestReviewFlow() { return AsyncTask<ReviewInfo>::FromError(kUnavailable); }

AsyncAction DesktopReview::LaunchReviewFlow(const ReviewInfo&) { return AsyncAction::FromError(kUnavailable); }

}  // namespace eng
