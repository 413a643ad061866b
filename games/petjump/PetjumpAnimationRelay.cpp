/*
 * Forwards named animation events to the pet-jump singletons. Each handler looks its target up
 * when the event fires, not at registration, so the relay may be created before them, and an event
 * that finds no instance is dropped.
 */
#include "games/petjump/PetjumpAnimationRelay.h"

#include "games/petjump/PetjumpGame.h"
#include "games/petjump/PetjumpGameManager.h"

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
