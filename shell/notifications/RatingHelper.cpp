/*
 * Routes a rating request either to the in-app review flow or to the store page. The static
 * AskForRating reaches the component that Init registered, because the review runs as a task on a
 * live component. InAppReview then waits through two asynchronous stages, request and launch, and
 * a failure in either one ends at FromNativeShare, so the player still gets somewhere to rate.
 */
#include "shell/notifications/RatingHelper.h"

#include "shell/notifications/NativeShare.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/services/registry/Services.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "platform/engine/core/RunState.h"
RatingHelper::Statics& RatingHelper::S() { return eng::RunState<Statics>(); }


RatingHelper* RatingHelper::Instance() { return S().instance_.Get(); }


void RatingHelper::OnCreate() { Init(); }

void RatingHelper::OnDestroy() {
    // A different instance registered since then stays in place; only the registered one clears
    // the slot.
    if (S().instance_.Get() == this) S().instance_ = nullptr;
}

void RatingHelper::Init() {
    if (ready_) return;
    S().instance_ = this;
    ready_ = true;
}

void RatingHelper::AskForRating(bool inapp) {
    RatingHelper* helper = Instance();
    // The cheap flag comes first, so the remote switch is read only for in-app requests. A missing
    // or disabled manager also leads to the store page.
    if (inapp && Quorvin::SDK::FirebaseHelper::GetBool(kInAppRatingKey, true) && helper && helper->IsActiveAndEnabled())
        helper->AndroidInApp();
    else
        FromNativeShare();
}

void RatingHelper::AndroidInApp() { StartTask(InAppReview()); }

void RatingHelper::FromNativeShare() { NativeShare::RateApp(NativeShare::kIosNumericId, eng::Application::Identifier()); }

eng::Task RatingHelper::InAppReview() {
    eng::ReviewService& review = eng::Services::Review();
    if (!review.IsAvailable()) {
        eng::Log::Info("RatingHelper: no in-app review on this platform; opening the store page");
        FromNativeShare();
        co_return;
    }
    eng::AsyncTask<eng::ReviewInfo> request = review.RequestReviewFlow();
    auto requesting = [request] { return !request.IsDone(); };
    co_await eng::WaitWhile(requesting);
    if (request.Status() != eng::TaskStatus::Completed) {
        eng::Log::Warning("RatingHelper: review flow request failed: " + request.Error().value_or("unknown"));
        FromNativeShare();
        co_return;
    }
    // Result is read only after the status test above has shown a completed request.
    eng::AsyncAction launch = eng::Services::Review().LaunchReviewFlow(request.Result());
    auto launching = [launch] { return !launch.IsDone(); };
    co_await eng::WaitWhile(launching);
    if (launch.Status() != eng::TaskStatus::Completed) {
        eng::Log::Warning("RatingHelper: review flow launch failed: " + launch.Error().value_or("unknown"));
        FromNativeShare();
    }
}
