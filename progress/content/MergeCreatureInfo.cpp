/*
 * Compares a creature's level with the last one MergeData has numbered.
 */
#include "progress/content/MergeCreatureInfo.h"

#include "progress/content/MergeData.h"

bool MergeCreatureInfo::IsLastInData() const {
    const MergeData* data = MergeData::Instance();
    return data && level >= data->LastCreatureIndex();
}
