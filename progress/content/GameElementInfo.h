#pragma once
// The asset record of one board element: its id (naming the resource in the kind's folder), the
// series it belongs to (tier) and its level. Records are shared objects: every holder of a record
// sees the numbering MergeData gives it at late initialisation.
#include <cstddef>
#include <cstdint>
#include <string>

#include "progress/content/GameElementType.h"

class GameElementInfo {
public:
    virtual ~GameElementInfo() = default;

    std::string id;
    /// Index, in play order, of the series the element belongs to.
    int32_t tier = 0;
    /// The element's level (a global creature level for creatures, eggs and money boxes).
    int32_t level = 0;

    /// True when other is an element record with the same id, PrefabPath and tier (the level
    /// is not compared); false for none.
    virtual bool Equals(const GameElementInfo* other) const;
    /// Combines the hashes of id and PrefabPath.
    virtual std::size_t GetHashCode() const;
    /// The resource path of the element's template: the kind's folder followed by id.
    virtual std::string PrefabPath() const = 0;
    /// The element's kind.
    virtual GameElementType TypeName() const = 0;
    /// True for the last element of its kind in the content.
    virtual bool IsLastInData() const = 0;

    /// Equals of two records.
    bool operator==(const GameElementInfo& other) const { return Equals(&other); }
};
