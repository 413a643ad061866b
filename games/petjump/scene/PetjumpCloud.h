#pragma once
// A decorative cloud: on enable a random shape ("Shape1" to "Shape4"), a random animator speed
// and the drift state "PetjumpCloudMove" on animator layer 1 from a random point.
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class Animator;
}

class PetjumpCloud : public eng::GameBehaviour {
public:
    void OnCreate() override;
    void OnEnable() override;

private:
    eng::Ref<eng::Animator> animator;
};
