/*
 * Converts obstacle flags to text, to a list of single kinds, and a single name back to its value.
 * The conversions walk the name table and kPetjumpObstacleTypes by a shared index, so both must
 * keep the same order and length.
 */
#include "games/petjump/round/PetjumpObstacleType.h"

namespace {

constexpr std::array<const char*, 10> kNames = {"None",       "ThinningBar",   "Fence",  "Swing",    "Canon",
                                                "ShakingBar", "ChangingSpeed", "Spikes", "Electric", "FallingStep"};

}  // namespace

std::string ToString(PetjumpObstacleType type) {
    const auto value = static_cast<int32_t>(type);
    for (size_t i = 0; i < kPetjumpObstacleTypes.size(); ++i)
        if (static_cast<int32_t>(kPetjumpObstacleTypes[i]) == value) return kNames[i];
    int32_t rest = value;
    std::string out;
    // Runs from index 9 down to 1 and strips each known bit. Fence | Spikes (66) leaves 0 and is
    // listed by name, while 513 leaves 512 and is returned as "513".
    for (size_t i = kPetjumpObstacleTypes.size(); i-- > 1;) {
        const auto bit = static_cast<int32_t>(kPetjumpObstacleTypes[i]);
        if ((rest & bit) == bit) rest &= ~bit;
    }
    if (rest != 0) return std::to_string(value);
    for (size_t i = 1; i < kPetjumpObstacleTypes.size(); ++i) {
        const auto bit = static_cast<int32_t>(kPetjumpObstacleTypes[i]);
        if ((value & bit) != bit) continue;
        if (!out.empty()) out += ", ";
        out += kNames[i];
    }
    return out;
}

bool TryParsePetjumpObstacleType(std::string_view name, PetjumpObstacleType& out) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) {
            out = kPetjumpObstacleTypes[i];
            return true;
        }
    return false;
}

std::vector<PetjumpObstacleType> ObstacleKinds(PetjumpObstacleType flags) {
    std::vector<PetjumpObstacleType> out;
    const auto value = static_cast<int32_t>(flags);
    // Starts past None, whose zero bit would match every value.
    for (size_t i = 1; i < kPetjumpObstacleTypes.size(); ++i) {
        const auto bit = static_cast<int32_t>(kPetjumpObstacleTypes[i]);
        if ((value & bit) == bit) out.push_back(kPetjumpObstacleTypes[i]);
    }
    return out;
}
