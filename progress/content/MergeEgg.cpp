/*
 * Ranks an egg by the creature numbering, not by a separate egg list.
 */
#include "progress/content/MergeEgg.h"

#include "progress/content/MergeData.h"

bool MergeEgg::IsLastInData() const {
    const MergeData* data = MergeData::Instance();
    return data && level >= data->LastCreatureIndex();
}
