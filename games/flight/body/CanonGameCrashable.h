#pragma once
// A breakable part of the flying creature (the vehicle, each wing half): at a crash every
// visible piece under it gets a body of its own and is blown apart.
#include <memory>
#include <set>
#include <vector>

#include "games/flight/body/ICrashable.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class Collider;
class Renderer;
class RigidBody;
}  // namespace eng

class CanonGameCrashable : public eng::GameBehaviour, public ICrashable {
public:
    /// Mounted creatures' vehicle and wing parts get this behaviour (GameLinks::MakeCrashable).
    static void Register();

    void OnCreate() override;
    void Crash() override;
    void FinishCrash() override;

    /// The bodies the last crash made (none before a crash or after FinishCrash).
    const std::vector<eng::Ref<eng::RigidBody>>* Bodies() const { return rbSet_.get(); }

private:
    std::vector<eng::Ref<eng::Renderer>> explosiveParts_;
    eng::Ref<eng::RigidBody> rb_;
    eng::Ref<eng::Collider> collider_;
    std::unique_ptr<std::vector<eng::Ref<eng::RigidBody>>> rbSet_;
};
