#pragma once
// Tweens: a value moved from where it is when the tween starts (after its delay) to a target
// over a duration, along an ease, in the frame's animation step. A tween holds its target by
// handle: when the target is destroyed the tween ends quietly, without its completion
// callback; a cancelled tween does not call it either. On completion the value is set to the
// target exactly, then the callback runs. Tweens started during the step begin moving in the
// next frame.
#include <cstdint>
#include <functional>

#include "platform/math/Easing.h"
#include "platform/math/Vector3.h"

namespace eng {

class CanvasGroup;
class Object;
class Transform;

/// Identifies one tween; 0 is none.
using TweenId = uint64_t;

struct TweenOptions {
    Ease ease = Ease::Linear;
    /// Seconds before the tween starts moving.
    float delay = 0;
    /// Runs once when the tween reaches its target.
    std::function<void()> onComplete{};
    /// Advance with unscaled time.
    bool ignoreTimeScale = false;
};

class Tween {
public:
    /// Fades a canvas group's alpha to a value.
    static TweenId Alpha(CanvasGroup* group, float to, float duration, TweenOptions options = {});
    /// Moves any float through a getter and a setter; target (may be null) ties the tween's
    /// life to an object and is what CancelAll(target) matches.
    static TweenId Value(Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                         float duration, TweenOptions options = {});
    /// Moves a transform's local position to a point.
    static TweenId MoveLocal(Transform* target, const Vector3& to, float duration, TweenOptions options = {});

    /// Stops one tween; unknown or finished ids are ignored.
    static void Cancel(TweenId id);
    /// Stops every tween of a target: the object itself, or, for a game object, any of its
    /// components.
    static void CancelAll(const Object* target);
    /// Stops every tween of the running engine.
    static void CancelAll();
    /// True while the tween waits or moves.
    static bool IsTweening(TweenId id);
    /// True while any tween of the target (as CancelAll matches it) waits or moves.
    static bool IsTweening(const Object* target);
    /// Number of tweens waiting or moving.
    static int Count();
};

}  // namespace eng
