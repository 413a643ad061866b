#include "games/flight/boosts/Boost.h"

#include "games/flight/scene/CanonGameManager.h"
#include "platform/engine/scene/SceneObject.h"

// Without a flight game (a world built by a tool or test, or the scene going away) the boost
// registers nowhere.
void Boost::OnEnable() {
    if (CanonGameManager* game = CanonGameManager::Instance()) game->BoostsInWorld.insert(this);
}

void Boost::OnDisable() {
    if (CanonGameManager* game = CanonGameManager::Instance()) game->BoostsInWorld.erase(this);
}

bool Boost::IsActive() const { return Owner()->ActiveInHierarchy(); }

void Boost::SetIsActive(bool active) { Owner()->SetActive(active); }

std::string Boost::BoostName() const { return Owner()->Name(); }
