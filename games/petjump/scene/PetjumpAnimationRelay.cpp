/*
 * Binds four animation event names to calls on the manager or the game. Each handler looks up its
 * receiver when the event fires, so the relay may be created before them, and an event without a
 * receiver does nothing.
 */
#include "games/petjump/scene/PetjumpAnimationRelay.h"

#include "games/petjump/round/PetjumpGame.h"
#include "games/petjump/scene/PetjumpGameManager.h"

void PetjumpAnimationRelay::OnCreate() {
    RegisterAnimationEvent("StartPlay", [](const eng::AnimationEvent&) {
        if (PetjumpGameManager* manager = PetjumpGameManager::Instance()) manager->StartPlay();
    });
    RegisterAnimationEvent("OnSuccess1a", [](const eng::AnimationEvent&) {
        if (PetjumpGame* game = PetjumpGame::Instance()) game->OnSuccess1a();
    });
    RegisterAnimationEvent("OnSuccess4", [](const eng::AnimationEvent&) {
        if (PetjumpGame* game = PetjumpGame::Instance()) game->OnSuccess4();
    });
    RegisterAnimationEvent("Clear", [](const eng::AnimationEvent&) {
        if (PetjumpGame* game = PetjumpGame::Instance()) game->Clear();
    });
}
