#pragma once
// The album's show-creature window ("ShowCreaturePanelRoot"): one creature with its egg, or one
// vehicle, on the layer "LevelUp", closing by itself after levelUpDuration when timeLimit is set.
// The end of the closing animation ("Close") calls the animation event "Hide".
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector3.h"
#include "progress/content/GameElementType.h"

namespace eng {
class Animator;
class Label;
class Transform;
}
class IncubatorElement;
class PlayGameElement;

class UIShowCreature : public eng::GameBehaviour {
public:
    enum class State { OFF = 0, SHOW = 1, CLOSING = 2 };

    // Set on the scene.
    bool timeLimit = true;
    float levelUpDuration = 3;
    float AlbumHintFingerPause = 8;

    /// Once: state OFF, the animator, the placeholders, the name labels, their world scales and
    /// the remote "AlbumFingerInterval" (3).
    virtual void Init();
    /// When OFF: loads the element and enters SHOW; ignored otherwise.
    void Show(GameElementType type, int level);
    /// Makes and places the shown objects (a vehicle; a creature with its egg; nothing else).
    virtual void LoadElement(GameElementType type, int level);
    void SetState(State state);
    bool IsOpen() const { return state_ == State::SHOW || state_ == State::CLOSING; }
    /// Enters CLOSING.
    void Close() { SetState(State::CLOSING); }
    /// Returns the shown objects to the pool, music back to "MainMerge", OFF. A second call is
    /// harmless.
    virtual void Hide();
    /// Opens the shown egg.
    void OpenBox();
    /// Shrinks a creature taller than its egg (by the bounds heights and placeholder scales).
    void AdjustCreatureAccordingToBounds();
    /// Restarts the rotation control of the creature placeholder (its ObjectRotator, when it has
    /// one) with AlbumHintFingerPause and the remote hint delay.
    void SetRotator();
    /// Moves the object and its children from the default layer to "LevelUp" and resets its
    /// local pose.
    static void AfterSetParent(eng::Transform* t);

    State GetState() const { return state_; }
    float rotateHintDelay() const { return rotateHintDelay_; }
    PlayGameElement* newCreatureToShow() const;
    IncubatorElement* incubatorToShow() const;

    void OnCreate() override;
    void Update() override;

protected:
    float timer_ = 0;

private:
    bool ready_ = false;
    State state_ = State::OFF;
    eng::Ref<eng::Label> seriesName_;
    eng::Ref<eng::Label> creatureName_;
    eng::Ref<eng::Animator> anim_;
    eng::Ref<eng::Transform> incubatorPlaceholder_;
    eng::Ref<eng::Transform> creaturePlaceholder_;
    eng::Ref<IncubatorElement> incubatorToShow_;
    eng::Ref<PlayGameElement> newCreatureToShow_;
    eng::Vector3 creatureInitScale_{1, 1, 1};
    eng::Vector3 incubatorInitScale_{1, 1, 1};
    float rotateHintDelay_ = 3;
};
