/*
 * Chooses the kind of the next purchase from the tutorial step or, outside the buying steps, at
 * random with a guard against long runs. Next changes nothing, so the run length is right only if
 * Record follows each purchase.
 */
#include "games/merge/board/MergeSpawnPicker.h"

#include <vector>

#include "platform/engine/core/Log.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"

GameElementType MergeSpawnPicker::Next() const {
    switch (UserData::tutorialState()) {
        case UserData::TutorialState::TUTORIAL_BUY:
            if (UserData::CountBuy() == 0) return GameElementType::Vehicle;
            if (UserData::CountBuy() == 1) return GameElementType::Wings;
            return GameElementType::Creature;
        case UserData::TutorialState::TUTORIAL_BUY2: return GameElementType::Wings;
        default: break;
    }
    std::vector<GameElementType> types = {GameElementType::Creature, GameElementType::Vehicle, GameElementType::Wings};
    // After Wings, Wings the count is 2, so the draw is between Creature and Vehicle; recording
    // either one restarts the count at 1.
    if (lastSpawnType_ && lastSpawnTypeCount_ >= 2) {
        std::erase(types, *lastSpawnType_);
        eng::Log::Infof("{} spawned more then {} times", ToString(*lastSpawnType_), lastSpawnTypeCount_);
    }
    MergeData* data = MergeData::Instance();
    return data ? data->GetRandomSpawn(types) : types.front();
}

void MergeSpawnPicker::Record(GameElementType type) {
    if (lastSpawnType_ && *lastSpawnType_ == type) {
        ++lastSpawnTypeCount_;
    } else {
        lastSpawnType_ = type;
        lastSpawnTypeCount_ = 1;
    }
}
