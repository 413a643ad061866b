/*
 * Plays the two steps of a review flow, request and launch, each counting its call and then
 * succeeding or faulting through the callback runner. The steps are independent: a launch needs no
 * earlier request, and neither checks the availability flag.
 */
#include "support/fakes/FakeReview.h"

namespace eng {

FakeReview::FakeReview() : callbacks_("FakeReview") {}

bool FakeReview::IsAvailable() {
    std::lock_guard lock(mutex_);
    return available_;
}

void FakeReview::SetAvailable(bool available) {
    std::lock_guard lock(mutex_);
    available_ = available;
}

AsyncTask<ReviewInfo> FakeReview::RequestReviewFlow() {
    AsyncTask<ReviewInfo> task;
    std::optional<std::string> error;
    {
        std::lock_guard lock(mutex_);
        ++requests_;
        // Copied at call time, so changing the error later does not alter an answer still held.
        // The callback then needs neither the lock nor this object's fields.
        error = requestError_;
    }
    callbacks_.Run([task, error]() mutable {
        if (error) {
            task.SetFaulted(*error);
        } else {
            task.SetResult(ReviewInfo{"fake-review"});
        }
    });
    return task;
}

AsyncAction FakeReview::LaunchReviewFlow(const ReviewInfo&) {
    AsyncAction task;
    std::optional<std::string> error;
    {
        std::lock_guard lock(mutex_);
        // Counted before the outcome is known, so launches that fault are included.
        ++launches_;
        error = launchError_;
    }
    callbacks_.Run([task, error]() mutable {
        if (error) {
            task.SetFaulted(*error);
        } else {
            task.SetResult({});
        }
    });
    return task;
}

void FakeReview::SetRequestError(std::optional<std::string> message) {
    std::lock_guard lock(mutex_);
    requestError_ = std::move(message);
}

void FakeReview::SetLaunchError(std::optional<std::string> message) {
    std::lock_guard lock(mutex_);
    launchError_ = std::move(message);
}

int FakeReview::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int FakeReview::Launches() const {
    std::lock_guard lock(mutex_);
    return launches_;
}

}  // namespace eng
