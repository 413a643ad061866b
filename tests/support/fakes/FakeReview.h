#pragma once
// Test in-app review: the request and the launch succeed or fault as scripted; answers go
// through Callbacks().
#include <mutex>
#include <optional>
#include <string>

#include "platform/services/async/CallbackRunner.h"
#include "platform/services/review/ReviewService.h"

namespace eng {

class FakeReview final : public ReviewService {
public:
    FakeReview();

    bool IsAvailable() override;
    AsyncTask<ReviewInfo> RequestReviewFlow() override;
    AsyncAction LaunchReviewFlow(const ReviewInfo& info) override;
    void WaitIdle() override { callbacks_.WaitIdle(); }

    /// A platform without in-app review (available by default).
    void SetAvailable(bool available);
    /// Makes the request fault with this message (none: succeed).
    void SetRequestError(std::optional<std::string> message);
    /// Makes the launch fault with this message (none: succeed).
    void SetLaunchError(std::optional<std::string> message);
    /// How answers are delivered (Immediate by default).
    CallbackRunner& Callbacks() { return callbacks_; }

    int Requests() const;
    int Launches() const;

private:
    mutable std::mutex mutex_;
    std::optional<std::string> requestError_;
    std::optional<std::string> launchError_;
    bool available_ = true;
    int requests_ = 0;
    int launches_ = 0;
    CallbackRunner callbacks_;
};

}  // namespace eng
