/*
 * Compares the vehicle's level with the last index of its type; false without MergeData.
 */
#include "game/progress/MergeVehicleInfo.h"

#include "game/progress/MergeData.h"

bool MergeVehicleInfo::IsLastInData() const {
    const MergeData* data = MergeData::Instance();
    return data && level >= data->GetLastIndex(GameElementType::Vehicle);
}
