/*
 * Checks how dates are stored as decimal text in the preferences, and how damaged or missing text
 * is reported. GameUtils and PrefsUtils share one text form, so the tests write with one and read
 * with the other. The number holds the tick count together with the kind of the date, so a round
 * trip keeps both. Local dates depend on the time zone of the process, which the fixture saves and
 * restores.
 */
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/time/DateTime.h"
#include "platform/engine/prefs/Preferences.h"
#include "sdk/foundation/components/Exceptions.h"
#include "sdk/foundation/utilities/data/GameUtilsDates.h"
#include "sdk/foundation/components/PrefsUtils.h"
#include "support/EngineFixture.h"

using eng::DateTime;
using eng::DateTimeKind;
using eng::Preferences;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
namespace PrefsUtils = Quorvin::SDK::Utilities::PrefsUtils;

namespace {

// Lets a test change the TZ variable, which belongs to the whole process, without affecting the
// tests that run after it.
class DatesTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Stays empty when TZ is not set, so that TearDown can remove the variable again and not
        // leave it as an empty string, which has a meaning of its own.
        if (const char* tz = std::getenv("TZ")) savedTz = tz;
    }
    void TearDown() override {
        if (savedTz)
            setenv("TZ", savedTz->c_str(), 1);
        else
            unsetenv("TZ");
        // The C library keeps its own copy of the zone; this call makes it read the restored
        // variable.
        tzset();
        EngineFixture::TearDown();
    }
    static void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    std::optional<std::string> savedTz;
};

TEST_F(DatesTest, UtcDateTextRoundTrip) {
    const DateTime newYear(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    GameUtils::SetPrefsDate("GateApproved", newYear);
    // The text is the tick count plus 2^62, which marks the date as UTC: 638396640000000000 +
    // 4611686018427387904 = 5250082658427387904.
    EXPECT_EQ(Preferences::GetString("GateApproved"), "5250082658427387904");
    EXPECT_EQ(GameUtils::DateToStr(newYear), "5250082658427387904");

    const DateTime read = GameUtils::GetPrefsDate("GateApproved", DateTime());
    EXPECT_EQ(read.Ticks(), newYear.Ticks());
    EXPECT_EQ(read.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(PrefsUtils::GetDateTime("GateApproved").Ticks(), newYear.Ticks());
    EXPECT_EQ(PrefsUtils::ToStringDateTime(newYear), "5250082658427387904");
    // An unspecified value is the bare tick count.
    EXPECT_EQ(GameUtils::DateToStr(DateTime(newYear.Ticks())), std::to_string(newYear.Ticks()));
}

TEST_F(DatesTest, LocalValueKeepsItsInstantAcrossZones) {
    UseZone("Europe/Berlin");
    const DateTime local(2024, 7, 1, 12, 30, 0, DateTimeKind::Local);
    PrefsUtils::SetDateTime("RemoteConfigFetchTime", local);
    // With the top bit set, the signed 64-bit number is negative, hence the leading minus sign.
    EXPECT_EQ(Preferences::GetString("RemoteConfigFetchTime").front(), '-');  // the local flag is the top bit

    const DateTime sameZone = PrefsUtils::GetDateTime("RemoteConfigFetchTime", DateTime());
    EXPECT_EQ(sameZone.Kind(), DateTimeKind::Local);
    EXPECT_EQ(sameZone.Ticks(), local.Ticks());

    UseZone("America/New_York");
    // The entry written in Berlin is read in New York. The clock time shifts, but the instant does
    // not: 12:30 at UTC+2 and 06:30 at UTC-4 are both 10:30 UTC.
    const DateTime otherZone = GameUtils::GetPrefsDate("RemoteConfigFetchTime", DateTime());
    EXPECT_EQ(otherZone.Kind(), DateTimeKind::Local);
    EXPECT_EQ(otherZone.Hour(), 6);  // 12:30 in Berlin (UTC+2) is 06:30 in New York (UTC-4)
    EXPECT_EQ(otherZone.ToUniversalTime().Ticks(), DateTime(2024, 7, 1, 10, 30, 0, DateTimeKind::Utc).Ticks());
}

TEST_F(DatesTest, AbsentKeyGivesTheDefaultWithoutTouchingTheStore) {
    const DateTime fallback(2023, 5, 6, 7, 8, 9, DateTimeKind::Utc);
    EXPECT_EQ(GameUtils::GetPrefsDate("Missing", fallback).Ticks(), fallback.Ticks());
    EXPECT_EQ(PrefsUtils::GetDateTime("Missing", fallback).Ticks(), fallback.Ticks());
    // A read with a default must not save that default, or the key would later look as if a date
    // had been stored.
    EXPECT_FALSE(Preferences::HasKey("Missing"));
}

TEST_F(DatesTest, DamagedTextRaisesItsOwnKindAndLeavesTheEntry) {
    struct Row {
        const char* text;
        const char* formatMessage;  // null: not a format error
        bool overflow;
    };
    // Each kind of damage has its own error. 9223372036854775808 is 2^63, one more than a signed
    // 64-bit number can hold, so it overflows. 3155378976000000000 fits and has no kind bits set,
    // but it is one tick past the last valid date, so it is an argument error. The other rows are
    // not whole numbers and are format errors.
    const Row rows[] = {
        {"abc", "Unable to Parse date string: abc", false},
        {"", "Unable to Parse date string: ", false},
        {"12.5", "Unable to Parse date string: 12.5", false},
        {"9223372036854775808", nullptr, true},
        {"3155378976000000000", nullptr, false},  // ticks past 9999-12-31
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        Preferences::SetString("RATING_LAST_KEY", row.text);
        try {
            GameUtils::GetPrefsDate("RATING_LAST_KEY", DateTime());
            ADD_FAILURE() << "no error";
        } catch (const eng::FormatException& e) {
            ASSERT_NE(row.formatMessage, nullptr) << e.what();
            EXPECT_STREQ(e.what(), row.formatMessage);
        } catch (const eng::OverflowException&) {
            EXPECT_TRUE(row.overflow);
        } catch (const eng::ArgumentException&) {
            // Of the rows above, only the tick count beyond the valid range may end here.
            EXPECT_EQ(row.formatMessage, nullptr);
            EXPECT_FALSE(row.overflow);
        }
        // A failed read leaves the stored text as it was and does not delete or replace it.
        EXPECT_EQ(Preferences::GetString("RATING_LAST_KEY"), row.text);
    }
}

TEST_F(DatesTest, OneArgumentReadOfAnAbsentKeyIsAFormatError) {
    try {
        // Without a default, an absent key is read as empty text, so it fails in the same way as a
        // stored empty string.
        PrefsUtils::GetDateTime("NeverStored");
        ADD_FAILURE() << "no error";
    } catch (const eng::FormatException& e) {
        EXPECT_STREQ(e.what(), "Unable to Parse date string: ");
    }
    // Blanks around the digits are ignored, but they do not make other text acceptable. The second
    // value carries the UTC mark of 2^62, so its kind survives the trimming.
    EXPECT_THROW(PrefsUtils::ToDateTime(" x "), eng::FormatException);
    EXPECT_EQ(PrefsUtils::ToDateTime(" 5250082658427387904 ").Kind(), DateTimeKind::Utc);
}

}  // namespace
