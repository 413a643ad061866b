/*
 * Compares the level with the last wings index; false without MergeData.
 */
#include "progress/MergeWingsInfo.h"

#include "progress/MergeData.h"

bool MergeWingsInfo::IsLastInData() const {
    const MergeData* data = MergeData::Instance();
    return data && level >= data->GetLastIndex(GameElementType::Wings);
}
