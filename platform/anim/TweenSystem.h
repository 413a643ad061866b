#pragma once
// The running engine's tweens (see Tween.h), advanced in the animation step in start order.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/anim/Tween.h"
#include "platform/engine/core/EngineSystem.h"

namespace eng {

class TweenSystem : public EngineSystem {
public:
    static constexpr int kOrder = kTweenOrder;
    /// One tween: how to read and write its value (up to three components).
    struct Request {
        uint64_t target = 0;  // object handle, 0 for none
        std::function<Vector3()> get;
        std::function<void(const Vector3&)> set;
        Vector3 to;
        float duration = 0;
        TweenOptions options;
    };

    TweenId Add(Request request);
    void Cancel(TweenId id);
    void CancelAll(const Object* target);
    void CancelAll();
    bool IsTweening(TweenId id) const;
    bool IsTweening(const Object* target) const;
    int Count() const;

    void Animate(float dt) override;

private:
    struct Running {
        TweenId id = 0;
        Request request;
        Vector3 from;
        float elapsed = 0;
        float waited = 0;
        bool started = false;
        bool dead = false;
    };
    static bool Matches(const Running& r, const Object* target);

    std::vector<Running> tweens_;
    std::vector<Running> pending_;
    TweenId nextId_ = 1;
    bool animating_ = false;
};

}  // namespace eng
