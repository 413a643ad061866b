#pragma once
// A player's saved progress written before a run, as an earlier launch leaves it: the age gate
// passed, the first-run time and version, optionally onboarding done, a coin balance and slot
// records. seed-save writes one into a data folder for scripts and testers; the board tests seed
// the same way. Written through the open preferences store.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progress/content/GameElementType.h"

namespace seed {

/// One board slot holding an element (unlocked, created now).
struct SeedSlot {
    int id = 0;
    GameElementType kind = GameElementType::Creature;
    int level = 0;
    bool operator==(const SeedSlot&) const = default;
};

struct SaveSeed {
    /// Tutorial step DONE (otherwise the first-start overlay shows).
    bool onboarded = false;
    /// The coin balance (the first-launch grant is marked as given).
    std::optional<double> coins;
    std::vector<SeedSlot> slots;
};

/// Reads "ID=KIND:LEVEL" (ID 0..13, KIND a kind name such as Creature, LEVEL 0 or more); none
/// with a message in error for anything else.
std::optional<SeedSlot> ParseSeedSlot(std::string_view text, std::string& error);

/// Writes the seed into the preferences store (not saved: the caller saves or closes it).
void WriteSaveSeed(const SaveSeed& seed);

}  // namespace seed
