#pragma once
// The record of one vehicle ("Vehicles/" + id); its level is its position in the vehicle play order.
#include "progress/content/GameElementInfo.h"

class MergeVehicleInfo : public GameElementInfo {
public:
    std::string PrefabPath() const override { return "Vehicles/" + id; }
    GameElementType TypeName() const override { return GameElementType::Vehicle; }
    /// level >= MergeData's GetLastIndex(Vehicle); false without a MergeData instance.
    bool IsLastInData() const override;
};
