/*
 * Asks MergeData for the end of the wings order whenever it is called.
 */
#include "progress/content/MergeWingsInfo.h"

#include "progress/content/MergeData.h"

bool MergeWingsInfo::IsLastInData() const {
    const MergeData* data = MergeData::Instance();
    return data && level >= data->GetLastIndex(GameElementType::Wings);
}
