/*
 * Compares a vehicle's level with the current MergeData instance on every call.
 */
#include "progress/content/MergeVehicleInfo.h"

#include "progress/content/MergeData.h"

bool MergeVehicleInfo::IsLastInData() const {
    const MergeData* data = MergeData::Instance();
    return data && level >= data->GetLastIndex(GameElementType::Vehicle);
}
