/*
 * Pins down how a merge slot is saved as text and read back, from its time stamp and element kind
 * to the whole record. Writing is compared character by character, because saved records depend on
 * the exact member names and numbers. Reading is tested from two sides: members that are absent,
 * null or unknown are accepted and leave defaults, while a member of the wrong type or out of
 * range raises a format error. The record stores its kind as a name, so the conversion of kinds to
 * text and back belongs to the same saved form.
 */
#include <string>

#include <gtest/gtest.h>

#include "progress/content/GameElementType.h"
#include "progress/player/MergeSlotInfo.h"
#include "platform/engine/time/DateTime.h"
#include "platform/engine/text/Exceptions.h"

using eng::DateTime;
using eng::DateTimeKind;

namespace {

TEST(JsonDateTimeTest, FileTimeConversions) {
    struct Row {
        const char* name;
        DateTime date;
        int64_t value;
    };
    // A file time counts steps of 100 nanoseconds from the start of 1601 in UTC, so one second is
    // 10,000,000. The last row is 154,497 days × 86,400 seconds × 10,000,000.
    const Row rows[] = {
        {"1601-01-01", DateTime(1601, 1, 1, 0, 0, 0, DateTimeKind::Utc), 0},
        {"one second later", DateTime(1601, 1, 1, 0, 0, 1, DateTimeKind::Utc), 10000000},
        {"2024-01-01", DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc), 133485408000000000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both directions convert implicitly, which lets a record's creation time be assigned from
        // a DateTime. Ticks and kind are checked apart, as equal ticks alone would not show that
        // the result is UTC.
        const JsonDateTime time = row.date;
        EXPECT_EQ(time.value, row.value);
        const DateTime back = time;
        EXPECT_EQ(back.Ticks(), row.date.Ticks());
        EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
    }
    // A file time has no values before its first day, so -1 cannot become a date, and the last day
    // of 1600 cannot become a file time.
    EXPECT_THROW((void)static_cast<DateTime>(JsonDateTime(-1)), eng::ArgumentOutOfRangeException);
    EXPECT_THROW((void)JsonDateTime(DateTime(1600, 12, 31, 0, 0, 0, DateTimeKind::Utc)), eng::ArgumentOutOfRangeException);
}

TEST(MergeSlotInfoTest, JsonMatchesTheSavedForm) {
    MergeSlotInfo occupied;
    occupied.slotId = "3";
    occupied.elementTypeName = ToString(GameElementType::Creature);
    occupied.elementId = "zibby_03";
    occupied.elementLevel = 12;
    occupied.creationTime = DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    occupied.locked = LockedState::LockedRV;
    // The comparison covers the order of the members and the absence of spaces. The lock state is
    // written as its number, 2 for LockedRV, and the time as an object with one member.
    EXPECT_EQ(occupied.ToJson(),
              R"({"slotId":"3","elementTypeName":"Creature","elementId":"zibby_03","elementLevel":12,)"
              R"("creationTime":{"value":133485408000000000},"locked":2})");

    // An empty slot keeps all its members in the text: level -1, empty names and a time of 0,
    // rather than leaving them out.
    MergeSlotInfo empty;
    empty.slotId = "13";
    empty.elementLevel = -1;
    empty.locked = LockedState::Locked;
    EXPECT_EQ(empty.ToJson(),
              R"({"slotId":"13","elementTypeName":"","elementId":"","elementLevel":-1,"creationTime":{"value":0},"locked":1})");

    EXPECT_EQ(MergeSlotInfo::FromJson(occupied.ToJson()), occupied);
    EXPECT_EQ(MergeSlotInfo::FromJson(empty.ToJson()), empty);
}

TEST(MergeSlotInfoTest, ReaderIsLenientAboutMissingAndUnknownMembers) {
    const MergeSlotInfo blank = MergeSlotInfo::FromJson("{}");
    EXPECT_EQ(blank, MergeSlotInfo{});

    // The members come in another order than the writer uses. The unknown array is skipped, the
    // null id reads as empty text, and the time object without a value reads as 0.
    const MergeSlotInfo partial = MergeSlotInfo::FromJson(
        R"({"locked":1,"extra":[1,2],"slotId":"5","elementId":null,"creationTime":{},"elementLevel":7})");
    EXPECT_EQ(partial.slotId, "5");
    EXPECT_EQ(partial.elementId, "");
    EXPECT_EQ(partial.elementLevel, 7);
    EXPECT_EQ(partial.creationTime.value, 0);
    EXPECT_EQ(partial.locked, LockedState::Locked);
}

TEST(MergeSlotInfoTest, DamagedTextIsAFormatError) {
    // Each text breaks one rule. 99999999999 does not fit an int, 18446744073709551615 is above
    // the largest signed 64-bit number, and 1.5 must not be cut to 1. A cut-off object and JSON
    // that is not an object fail as well, so damage is not mistaken for a blank record.
    const char* damaged[] = {
        "",
        "not json",
        R"({"slotId":"3")",
        "[1,2]",
        "42",
        R"({"slotId":3})",
        R"({"elementLevel":"x"})",
        R"({"elementLevel":1.5})",
        R"({"elementLevel":99999999999})",
        R"({"creationTime":5})",
        R"({"creationTime":{"value":"soon"}})",
        R"({"creationTime":{"value":18446744073709551615}})",
        R"({"locked":true})",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        EXPECT_THROW(MergeSlotInfo::FromJson(text), eng::FormatException);
    }
}

TEST(GameElementTypeTest, NamesReadBackExactly) {
    const GameElementType kinds[] = {GameElementType::Creature, GameElementType::Egg, GameElementType::MoneyBox,
                                     GameElementType::Vehicle, GameElementType::Wings};
    // Going through the name and back for each kind ensures that the writer and the parser use the
    // same spelling.
    for (GameElementType kind : kinds) {
        GameElementType read{};
        ASSERT_TRUE(TryParseGameElementType(ToString(kind), read));
        EXPECT_EQ(read, kind);
    }
    // The output starts with a real kind to show that a failed parse leaves it alone. Names are
    // matched with their case, so "creature" is refused.
    GameElementType unchanged = GameElementType::Egg;
    EXPECT_FALSE(TryParseGameElementType("", unchanged));
    EXPECT_FALSE(TryParseGameElementType("creature", unchanged));
    EXPECT_EQ(unchanged, GameElementType::Egg);
    // A value without a name is written as its number, so turning an unknown kind into text still
    // gives a result.
    EXPECT_EQ(ToString(static_cast<GameElementType>(3)), "3");
}

}  // namespace
