/*
 * Compares and hashes records by content. Tier counts for equality but not for the hash, so equal
 * records hash alike, while records differing only in tier collide.
 */
#include "progress/content/GameElementInfo.h"

#include <functional>

bool GameElementInfo::Equals(const GameElementInfo* other) const {
    return other && other->id == id && other->PrefabPath() == PrefabPath() && other->tier == tier;
}

std::size_t GameElementInfo::GetHashCode() const {
    const std::size_t a = std::hash<std::string>()(id);
    const std::size_t b = std::hash<std::string>()(PrefabPath());
    return a ^ (b + 0x9E3779B97F4A7C15ULL + (a << 6) + (a >> 2));
}
