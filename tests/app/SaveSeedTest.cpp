// What seed-save accepts: slots within the shipped content's levels, each slot once, a finite coin
// balance of 0 or more; everything else is refused with a one-line message.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/SaveSeed.h"
#include "support/EngineFixture.h"

namespace {

using seed::SeedLevels;
using seed::SeedSlot;

class SaveSeedTest : public testing_support::EngineFixture {};

// The shipped content: 5 series of 10 creatures, 20 vehicles and 20 wings.
TEST_F(SaveSeedTest, TheContentsLastLevelsCountFromZero) {
    // Levels count from zero, so 5 series of 10 creatures end at 49 and 20 vehicles end at 19.
    // Eggs and money boxes carry a creature's level and share its limit.
    const SeedLevels levels = seed::ContentLevels();
    EXPECT_EQ(levels.creature, 49);
    EXPECT_EQ(levels.vehicle, 19);
    EXPECT_EQ(levels.wings, 19);
    EXPECT_EQ(levels.LastOf(GameElementType::Egg), 49);
    EXPECT_EQ(levels.LastOf(GameElementType::MoneyBox), 49);
}

// The limits are written out here instead of read from the content, so these cases test the parser
// alone.
TEST_F(SaveSeedTest, SlotsAreCheckedAgainstTheLastLevels) {
    const SeedLevels levels{.creature = 49, .vehicle = 19, .wings = 19};
    struct Case {
        const char* text;
        std::optional<SeedSlot> slot;
        const char* error;  // the whole message when refused
    };
    // Accepted cases sit on the limits, such as slot 13 and levels 0, 49 and 19, and refused ones
    // start just past them. Each refusal quotes the value as typed, even for 1.5, which is no
    // whole number, and 99999999999, which does not fit a 32-bit integer.
    const std::vector<Case> cases = {
        {"0=Creature:0", SeedSlot{0, GameElementType::Creature, 0}, ""},
        {"13=Creature:49", SeedSlot{13, GameElementType::Creature, 49}, ""},
        {"3=Vehicle:19", SeedSlot{3, GameElementType::Vehicle, 19}, ""},
        {"5=Wings:19", SeedSlot{5, GameElementType::Wings, 19}, ""},
        {"7=Egg:49", SeedSlot{7, GameElementType::Egg, 49}, ""},
        {"8=MoneyBox:49", SeedSlot{8, GameElementType::MoneyBox, 49}, ""},
        {"3=Creature:50", std::nullopt, "Creature level must be 0 to 49, got '50'"},
        {"3=Creature:99", std::nullopt, "Creature level must be 0 to 49, got '99'"},
        {"3=Vehicle:20", std::nullopt, "Vehicle level must be 0 to 19, got '20'"},
        {"3=Wings:99", std::nullopt, "Wings level must be 0 to 19, got '99'"},
        {"3=Egg:50", std::nullopt, "Egg level must be 0 to 49 (a creature's level), got '50'"},
        {"3=MoneyBox:50", std::nullopt, "MoneyBox level must be 0 to 49 (a creature's level), got '50'"},
        {"3=Creature:-1", std::nullopt, "Creature level must be 0 to 49, got '-1'"},
        {"3=Creature:1.5", std::nullopt, "Creature level must be 0 to 49, got '1.5'"},
        {"3=Creature:99999999999", std::nullopt, "Creature level must be 0 to 49, got '99999999999'"},
        {"14=Creature:1", std::nullopt, "slot id must be 0 to 13, got '14'"},
        {"3=Dragon:1", std::nullopt, "unknown kind 'Dragon' (Creature, Egg, MoneyBox, Vehicle or Wings)"},
        {"3Creature1", std::nullopt, "expected ID=KIND:LEVEL, got '3Creature1'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        // A refused text must give an empty optional; an accepted one must also leave the message
        // empty.
        EXPECT_EQ(seed::ParseSeedSlot(c.text, levels, error), c.slot);
        EXPECT_EQ(error, c.error);
    }
}

// With no levels of a kind there is no range to quote, so even level 0 is refused, with a message
// of its own.
TEST_F(SaveSeedTest, AContentWithoutTheKindRefusesEveryLevel) {
    std::string error;
    EXPECT_EQ(seed::ParseSeedSlot("3=Vehicle:0", SeedLevels{.creature = 49}, error), std::nullopt);
    EXPECT_EQ(error, "the game's content has no Vehicle level");
}

TEST_F(SaveSeedTest, ASlotGivenTwiceIsRefused) {
    std::string error;
    // The same kind and level in two different slots is allowed; only the slot id has to be
    // unique.
    EXPECT_TRUE(seed::CheckSeedSlots({{0, GameElementType::Creature, 1}, {1, GameElementType::Creature, 1}}, error));
    // The repeated slot 3 is neither adjacent nor of the same kind, so comparing neighbours or
    // whole entries would miss it.
    EXPECT_FALSE(seed::CheckSeedSlots(
        {{3, GameElementType::Creature, 1}, {4, GameElementType::Wings, 0}, {3, GameElementType::Vehicle, 0}}, error));
    EXPECT_EQ(error, "slot 3 is given more than once");
}

TEST_F(SaveSeedTest, CoinsAreAFiniteBalanceOfZeroOrMore) {
    struct Case {
        const char* text;
        std::optional<double> coins;
    };
    // The upper limit is inclusive and lower than what a double can hold: 1e301 is a finite double
    // yet refused, while 1e999 is beyond the type's range. In "5k" the leading number is not
    // enough, as the whole text must be a number.
    const std::vector<Case> cases = {
        {"0", 0.0},        {"5000", 5000.0},  {"2.5", 2.5},   {"1e300", 1e300}, {"-5", std::nullopt},
        {"-0.01", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt}, {"-inf", std::nullopt},
        {"1e301", std::nullopt}, {"1e999", std::nullopt}, {"", std::nullopt}, {"5k", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(seed::ParseSeedCoins(c.text, error), c.coins);
        // Every kind of refusal shares one message that quotes the input.
        if (!c.coins) {
            EXPECT_EQ(error, std::string("expected a coin balance from 0 to 1e300, got '") + c.text + "'");
        }
    }
}

}  // namespace
