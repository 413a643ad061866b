#pragma once
// One series of the merge content: its creatures in level order, its money box (none when absent
// or its id is empty), its board slot layout and its album art.
#include <memory>
#include <string>
#include <vector>

#include "progress/content/GamePlaySlotDataInfo.h"
#include "progress/content/MergeCreatureInfo.h"
#include "progress/content/MergeMoneyBox.h"
#include "progress/content/MergeSlotDataInfo.h"
#include "platform/render/assets/Sprite.h"

class MergeSeries {
public:
    std::string id;
    std::string title;
    std::vector<std::shared_ptr<MergeCreatureInfo>> creatureElements;
    std::shared_ptr<MergeMoneyBox> moneyBox;
    MergeSlotDataInfo slot;
    std::shared_ptr<eng::Sprite> progressIcon;
    std::shared_ptr<eng::Sprite> headerBackground;

    /// A new pet-jump layout record with the id of the board layout.
    GamePlaySlotDataInfo gameplaySlot() const {
        GamePlaySlotDataInfo info;
        info.id = slot.id;
        return info;
    }
};
