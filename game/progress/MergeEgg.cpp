/*
 * Compares the egg's level with the last creature index; false without MergeData.
 */
#include "game/progress/MergeEgg.h"

#include "game/progress/MergeData.h"

bool MergeEgg::IsLastInData() const {
    const MergeData* data = MergeData::Instance();
    return data && level >= data->LastCreatureIndex();
}
