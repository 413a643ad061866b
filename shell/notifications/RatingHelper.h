#pragma once
// Starts a store rating: the platform's in-app review flow when allowed, the store page of the
// application whenever that flow fails or is not allowed. A start-up manager; Init also runs on
// creation. Main thread.
#include "progress/startup/ManagerBase.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/tasks/Task.h"

class RatingHelper : public eng::GameBehaviour, public ManagerBase {
public:
    /// Remote switch of the in-app review flow for the rating popup's button.
    static constexpr const char* kInAppRatingKey = "AndroidInAppRating";

    /// The manager, or none.
    static RatingHelper* Instance();

    /// Once: becomes the instance and turns ready.
    void Init() override;
    bool IsReady() override { return ready_; }

    /// In-app review when inapp and remote "AndroidInAppRating" (default true) allow it and a
    /// manager exists; the store page otherwise.
    static void AskForRating(bool inapp);
    /// Starts the in-app review task on this manager.
    void AndroidInApp();
    /// Opens the application's store page.
    static void FromNativeShare();

    void OnCreate() override;
    void OnDestroy() override;


private:
    eng::Task InAppReview();

    // State of the run (see eng::RunState).
    struct Statics {
        eng::Ref<RatingHelper> instance_;
    };
    static Statics& S();
    bool ready_ = false;
};
