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

/// The last stored level of each kind in the merge content; levels count from 0 (a badge shows
/// the level + 1). Creatures are numbered over every series; eggs and money boxes are stored with
/// a creature's level. -1 for a kind the content lacks.
struct SeedLevels {
    int creature = -1;
    int vehicle = -1;
    int wings = -1;
    int LastOf(GameElementType kind) const;
};

/// The last levels of the merge content under the content folder's data; -1 each when it cannot
/// be read (logged).
SeedLevels ContentLevels();

/// Reads "ID=KIND:LEVEL" (ID 0..13, KIND a kind name such as Creature, LEVEL 0 up to the kind's
/// last level); none with a one-line message in error for anything else.
std::optional<SeedSlot> ParseSeedSlot(std::string_view text, const SeedLevels& levels, std::string& error);

/// Reads a coin balance: a number from 0 to kMaxSeedCoins; none with a one-line message in error
/// for anything else (negative, not a number, NaN or an infinity).
std::optional<double> ParseSeedCoins(std::string_view text, std::string& error);
inline constexpr double kMaxSeedCoins = 1e300;

/// False with a message in error when a slot id is given more than once.
bool CheckSeedSlots(const std::vector<SeedSlot>& slots, std::string& error);

/// Writes the seed into the preferences store (not saved: the caller saves or closes it).
void WriteSaveSeed(const SaveSeed& seed);

}  // namespace seed
