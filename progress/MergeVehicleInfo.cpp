/*
 * Compares the level with the last vehicle index; false without MergeData.
 */
#include "progress/MergeVehicleInfo.h"

#include "progress/MergeData.h"

bool MergeVehicleInfo::IsLastInData() const {
    const MergeData* data = MergeData::Instance();
    return data && level >= data->GetLastIndex(GameElementType::Vehicle);
}
