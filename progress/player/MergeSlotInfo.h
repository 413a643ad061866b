#pragma once
// The saved form of one board slot, stored as compact JSON under "Slot." followed by the slot
// id: {"slotId":..,"elementTypeName":..,"elementId":..,"elementLevel":..,"creationTime":
// {"value":..},"locked":<number>}, members in that order.
#include <string>
#include <string_view>

#include "progress/player/JsonDateTime.h"
#include "progress/player/LockedState.h"

struct MergeSlotInfo {
    std::string slotId;
    /// A GameElementType name; any other text (the empty one included) means an empty slot.
    std::string elementTypeName;
    std::string elementId;
    int elementLevel = 0;
    JsonDateTime creationTime;
    LockedState locked = LockedState::Unlocked;

    /// The compact JSON text, members in declared order, the lock as its number.
    std::string ToJson() const;
    /// Reads a record: unknown members are ignored, missing or null ones read as "" or 0.
    /// Throws eng::FormatException for text that is not a JSON object or a member of the wrong
    /// type or range.
    static MergeSlotInfo FromJson(std::string_view text);

    /// Member-wise.
    bool operator==(const MergeSlotInfo&) const = default;
};
