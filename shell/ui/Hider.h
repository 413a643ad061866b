#pragma once
// Fades a canvas group (or else a sprite renderer) in and out, with an optional delay, and can
// own clones that it destroys when it hides. Its alpha is the canvas group's alpha, else the
// sprite renderer's colour alpha, else 0 (and writing it does nothing). Every enabled hider
// counts in a global number that the back key reads: a press is ignored while any is enabled.
//   OFF -> (Show) DELAY -> FADE_IN -> SHOW -> (Hide) FADE_OUT -> HIDE (object deactivated)
// Show without delay skips DELAY, a zero fade-in skips FADE_IN, Hide with now or a zero
// fade-out goes straight to HIDE. Show and Hide work from any state and start from the current
// alpha. The fades are linear and run in Update. Main thread.
#include <string>
#include <vector>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/resources/Resources.h"
#include "platform/math/Vector3.h"

namespace eng {
class CanvasGroup;
class SpriteRenderer;
}  // namespace eng

class Hider : public eng::GameBehaviour {
public:
    enum class State { OFF = 0, DELAY = 1, FADE_IN = 2, SHOW = 3, FADE_OUT = 4, HIDE = 5 };

    // Scene-set fields.
    float FadeInDuration = 0.7f;
    /// Also the longest fade towards 0 during a delay.
    float FadeOutDuration = 0.2f;
    /// Alpha when fully shown; at first use taken from the sprite renderer when there is one.
    float maxAlpha = 1.0f;

    /// At least one hider is enabled, whatever its state.
    static bool IsAnyActive() { return S().hidersCount > 0; }
    /// Number of enabled hiders.
    static int HidersCount() { return S().hidersCount; }

    /// Fades in after delay seconds (activates the object at once).
    void Show(float delay);
    /// Fades out, or goes off at once when now; removeClones destroys the clones when it is off.
    void Hide(bool now, bool removeClones);
    /// State is DELAY, FADE_IN or SHOW.
    bool IsShown() const;
    State state() const { return state_; }
    /// The alpha described above.
    float alpha() const;
    void SetAlpha(float value);

    /// Builds the template under this hider at a world position and records it as a clone.
    /// (Engine objects are built from templates, so a clone is made from the template of the
    /// object it copies.)
    eng::SceneObject* MakeClone(const eng::Template& original, const eng::Vector3& worldPosition);
    /// The same, returning the clone's component T (null when it has none).
    template <class T> T* MakeClone(const eng::Template& original, const eng::Vector3& worldPosition) {
        eng::SceneObject* object = MakeClone(original, worldPosition);
        return object ? object->GetComponent<T>() : nullptr;
    }
    /// First a recorded "HiderScaler" object under the hider at the world origin with local
    /// scale scl, then the clone under it at the world position; returns the clone's T.
    template <class T>
    T* MakeClone(const eng::Template& original, const eng::Vector3& worldPosition, const eng::Vector3& scl) {
        eng::SceneObject* object = MakeScaledClone(original, worldPosition, scl);
        return object ? object->GetComponent<T>() : nullptr;
    }
    /// Destroys every recorded clone and empties the list.
    void RemoveClones();
    /// The recorded clones that still exist.
    std::vector<eng::SceneObject*> objectClones() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;


private:
    void FirstUse();
    void SetState(State s);
    eng::SceneObject* MakeScaledClone(const eng::Template& original, const eng::Vector3& worldPosition,
                                     const eng::Vector3& scl);

    // State of the run (see eng::RunState).
    struct Statics {
        int hidersCount = 0;
    };
    static Statics& S();

    eng::Ref<eng::CanvasGroup> canvasGroup_;
    eng::Ref<eng::SpriteRenderer> spriteRenderer_;
    bool removeClonesAfterFade_ = false;
    std::vector<eng::Ref<eng::SceneObject>> objectClones_;
    State state_ = State::OFF;
    float timer_ = 0;
    float delay_ = 0;
    float fromAlpha_ = 0;
    bool ready_ = false;
    bool counted_ = false;
};
