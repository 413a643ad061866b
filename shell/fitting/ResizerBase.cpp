/*
 * Keeps a shared list of live resizers and refits them on request. OnCreate adds the object to the
 * list and installs its end-of-frame hook; FixAll only sets needFix_, and the hook later runs Fix
 * through AfterFrame. OnEnable fits at once, without waiting for the hook.
 */
#include "shell/fitting/ResizerBase.h"

#include <algorithm>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/RunState.h"

ResizerBase::Statics& ResizerBase::S() { return eng::RunState<Statics>(); }

ResizerBase::~ResizerBase() {
    const uint64_t self = GetHandle();
    std::erase_if(S().allResizers_, [self](const eng::Ref<ResizerBase>& r) { return r.GetHandle() == self || !r; });
}

void ResizerBase::FixAll() {
    std::erase_if(S().allResizers_, [](const eng::Ref<ResizerBase>& r) { return !r; });
    for (const auto& r : S().allResizers_)
        if (ResizerBase* resizer = r.Get()) resizer->needFix_ = true;
}

void ResizerBase::OnCreate() {
    eng::Ref<ResizerBase> self = this;
    if (std::find(S().allResizers_.begin(), S().allResizers_.end(), self) == S().allResizers_.end()) S().allResizers_.push_back(self);
    // The hook captures a Ref instead of this, so a call after the object is gone does nothing.
    if (!afterFrame_.IsActive())
        afterFrame_ = eng::Engine::Current().AddEndOfFrameHook([self] {
            if (ResizerBase* resizer = self.Get()) resizer->AfterFrame();
        });
}

void ResizerBase::OnEnable() { Fix(); }

void ResizerBase::AfterFrame() {
    // A request made while the object is inactive stays pending and is served at the end of a
    // frame once it is active again.
    if (!needFix_ || !IsActiveAndEnabled()) return;
    eng::Engine::Guard("ResizerBase::Fix", this, [this] { Fix(); });
    needFix_ = false;
}

std::vector<ResizerBase*> ResizerBase::AllResizers() {
    std::vector<ResizerBase*> out;
    for (const auto& r : S().allResizers_)
        if (ResizerBase* resizer = r.Get()) out.push_back(resizer);
    return out;
}

