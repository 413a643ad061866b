#pragma once
// The obstacle kinds of pet-jump bars, one bit each; a round may name several. The member names
// are used as text in bar names, log lines and resource paths.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class PetjumpObstacleType : int32_t {
    None = 0,
    ThinningBar = 1,
    Fence = 2,
    Swing = 4,
    Canon = 8,
    ShakingBar = 16,
    ChangingSpeed = 32,
    Spikes = 64,
    Electric = 128,
    FallingStep = 256,
};

/// Every member, in ascending value order.
inline constexpr std::array<PetjumpObstacleType, 10> kPetjumpObstacleTypes = {
    PetjumpObstacleType::None,       PetjumpObstacleType::ThinningBar, PetjumpObstacleType::Fence,
    PetjumpObstacleType::Swing,      PetjumpObstacleType::Canon,       PetjumpObstacleType::ShakingBar,
    PetjumpObstacleType::ChangingSpeed, PetjumpObstacleType::Spikes,   PetjumpObstacleType::Electric,
    PetjumpObstacleType::FallingStep};

constexpr PetjumpObstacleType operator|(PetjumpObstacleType a, PetjumpObstacleType b) {
    return static_cast<PetjumpObstacleType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

/// The member name; a combination lists its members as "Fence, Spikes"; other values give
/// their decimal number.
std::string ToString(PetjumpObstacleType type);
/// Reads an exact member name; false (out unchanged) otherwise.
bool TryParsePetjumpObstacleType(std::string_view name, PetjumpObstacleType& out);
/// The kinds set in the flags, in ascending value order, without None.
std::vector<PetjumpObstacleType> ObstacleKinds(PetjumpObstacleType flags);
