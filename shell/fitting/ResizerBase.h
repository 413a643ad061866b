#pragma once
// The base of the components that re-fit something to the screen. Each fits itself when it is
// enabled; FixAll marks every registered one, and each performs the marked fit in its own
// after-frame step (the end of the frame, before deferred destroys), so several requests in one
// frame give one fit per component. A disabled component keeps the mark: it fits when enabled
// again and once more after that frame.
//   creation (OnCreate): joins the registry and hooks the after-frame step
//   enable (OnEnable): Fix()
//   after each frame: when marked and active and enabled, Fix() and clear the mark
//   destruction: leaves the registry
// A subclass that replaces OnCreate or OnEnable calls the base step too. Main thread.
#include <vector>

#include "platform/engine/core/Event.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

class ResizerBase : public eng::GameBehaviour {
public:
    ~ResizerBase() override;

    /// Marks every registered component to re-fit after this frame. Only sets flags.
    static void FixAll();
    /// Re-fits now; nothing in the base.
    virtual void Fix() {}

    /// Joins the registry and hooks the after-frame step.
    void OnCreate() override;
    /// Fits.
    void OnEnable() override;

    /// Marked by FixAll and not yet re-fitted.
    bool needFix() const { return needFix_; }
    /// Live registered components, in registration order.
    static std::vector<ResizerBase*> AllResizers();


private:
    void AfterFrame();

    bool needFix_ = false;
    eng::Subscription afterFrame_;
    // State of the run (see eng::RunState).
    struct Statics {
        std::vector<eng::Ref<ResizerBase>> allResizers_;
    };
    static Statics& S();
};
