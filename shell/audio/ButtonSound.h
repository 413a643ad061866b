#pragma once
// Plays a sound when the button on its object is clicked: on creation it adds a listener to the
// button's click. Without a button nothing is wired; without an audio manager a click stays
// silent. Main thread.
#include <string>

#include "platform/engine/core/Event.h"
#include "platform/engine/scene/GameBehaviour.h"

class ButtonSound : public eng::GameBehaviour {
public:
    /// The sound a click plays.
    std::string sfx = "BtnClick";

    void OnCreate() override;
    void OnDestroy() override;

private:
    eng::Subscription click_;
};
