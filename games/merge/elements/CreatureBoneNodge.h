#pragma once
// Pushes a board creature's head bone ("Socket_Head") through the bone-physics chain.
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector3.h"

class BoneChain;

class CreatureBoneNodge : public eng::GameBehaviour {
public:
    /// Finds the chain of the descendant "Socket_Head".
    void OnCreate() override;
    /// Adds the vector as a force to the head bone; nothing without one.
    void MakeNodge(const eng::Vector3& nodgeVec);
    BoneChain* bone() const;

private:
    eng::Ref<BoneChain> bone_;
};
