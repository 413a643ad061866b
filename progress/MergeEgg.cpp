/*
 * Eggs are measured against the last creature index, as creatures are.
 */
#include "progress/MergeEgg.h"

#include "progress/MergeData.h"

bool MergeEgg::IsLastInData() const {
    const MergeData* data = MergeData::Instance();
    return data && level >= data->LastCreatureIndex();
}
