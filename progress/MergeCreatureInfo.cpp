/*
 * True from the last creature level upwards; false without a MergeData instance.
 */
#include "progress/MergeCreatureInfo.h"

#include "progress/MergeData.h"

bool MergeCreatureInfo::IsLastInData() const {
    const MergeData* data = MergeData::Instance();
    return data && level >= data->LastCreatureIndex();
}
