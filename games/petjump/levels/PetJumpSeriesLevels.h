#pragma once
// The rounds of one series of a pet-jump level set, with the series' money-box odds.
#include <memory>
#include <string>
#include <vector>

#include "progress/content/GamePlaySlotDataInfo.h"

class PetjumpRoundData;

struct PetJumpSeriesLevels {
    std::string id;
    /// The rounds in play order.
    std::vector<std::shared_ptr<PetjumpRoundData>> levels;
    /// Chance that a middle bar gets a money box.
    float boxProb = 0;
    /// Most money boxes in one round.
    int boxMax = 0;
    /// Editor field; nothing reads it.
    GamePlaySlotDataInfo slot;
};
