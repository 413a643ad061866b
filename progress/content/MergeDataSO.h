#pragma once
// The merge data asset: vehicles and wings in editor order, the flight game's world and
// slingshot template names, and the level-badge colours.
#include <memory>
#include <string>
#include <vector>

#include "progress/content/MergeVehicleInfo.h"
#include "progress/content/MergeWingsInfo.h"
#include "progress/content/SlotColors.h"

class MergeDataSO {
public:
    std::vector<std::shared_ptr<MergeVehicleInfo>> vehicles;
    std::vector<std::shared_ptr<MergeWingsInfo>> wings;
    std::vector<std::string> worlds;
    std::vector<std::string> slingshots;
    std::vector<SlotColors> mergeSlotColors;
};
