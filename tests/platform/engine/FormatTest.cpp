/*
 * Checks the composite formatter, which fills items such as {index,width:format} from its
 * arguments. Plain values, an enum and the time types are formatted and compared as text, then
 * broken templates must throw FormatException.
 */
#include "platform/engine/text/Format.h"

#include <gtest/gtest.h>

#include "platform/engine/time/DateTime.h"
#include "platform/engine/text/Exceptions.h"
#include "platform/engine/time/TimeSpan.h"

namespace demo {
enum class AdType { Interstitial, Rewarded };
// Format prints the enum through this function, which sits in the enum's own namespace where
// argument-dependent lookup can find it.
inline std::string ToString(AdType t) { return t == AdType::Rewarded ? "Rewarded" : "Interstitial"; }
}  // namespace demo

namespace {

using eng::Format;

TEST(CompositeFormat, ItemsAndArguments) {
    EXPECT_EQ(Format("{0} and {1:F4}", true, 2.5), "True and 2.5000");
    EXPECT_EQ(Format("{0}", false), "False");
    EXPECT_EQ(Format("{1}{0}{1}", "a", std::string("b")), "bab");
    EXPECT_EQ(Format("{{0}} is {0}", 7), "{0} is 7");
    EXPECT_EQ(Format("}}{{"), "}{");
    // A positive width pads on the left and a negative one on the right; a width no greater than
    // the text changes nothing.
    EXPECT_EQ(Format("[{0,5}|{0,-5}|{0,2}]", 42), "[   42|42   |42]");
    EXPECT_EQ(Format("{0:F4} secs.", -0.00005), "-0.0001 secs.");
    EXPECT_EQ(Format("{0}|{1}|{2}", 0.1, 1e15, 123456789.123), "0.1|1E+15|123456789.123");
    EXPECT_EQ(Format("{0},{1},{2}", 12.5f, 1.0f, -3.0f), "12.5,1,-3");
    EXPECT_EQ(Format("{0:0.00000}", 1.99), "1.99000");
    EXPECT_EQ(Format("Time: {0}:{1:00}", 3, 7), "Time: 3:07");
    EXPECT_EQ(Format("{0} Km/h", 12.25f), "12.25 Km/h");
    // A 32-bit -1 gives eight hex digits. A char prints as a character, an unsigned char as a
    // number.
    EXPECT_EQ(Format("{0:X}|{1}|{2}", -1, 'c', static_cast<unsigned char>(200)), "FFFFFFFF|c|200");
    EXPECT_EQ(Format("Obstacles/{0}/series{1:00}", demo::AdType::Rewarded, 3), "Obstacles/Rewarded/series03");
    // Spaces around the width are skipped; D2 makes "05" and the width of 3 then pads it.
    EXPECT_EQ(Format("{0 , 3 :D2}", 5), " 05");
    EXPECT_EQ(Format("plain"), "plain");
}

TEST(CompositeFormat, ValuesWithTheirOwnForms) {
    eng::DateTime date(2024, 1, 2, 3, 4, 5, eng::DateTimeKind::Utc);
    eng::TimeSpan span(1, 5, 0);
    EXPECT_EQ(Format("{0}", date), "01/02/2024 03:04:05");
    EXPECT_EQ(Format("{0:yyyy-MM-dd}", date), "2024-01-02");
    EXPECT_EQ(Format("{0}", span), "01:05:00");
    EXPECT_EQ(Format("{0:mm\\:ss}", span), "05:00");
    EXPECT_EQ(Format("{0:HH}}}", date), "03}");  // "}}" inside an item is a literal brace
    // In a time span format a colon has to be escaped, as in the mm\:ss form above.
    EXPECT_THROW(Format("{0:hh:mm}", span), eng::FormatException);
}

TEST(CompositeFormat, Errors) {
    for (const char* bad : {"{0", "{", "}", "{a}", "{0,}", "{0,x}", "{0:F2", "{-1}", "{0{", "{0:{}"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Format(bad, 1), eng::FormatException);
    }
    try {
        // With one argument only index 0 exists.
        Format("{1}", 1);
        FAIL() << "no error";
    } catch (const eng::FormatException& e) {
        EXPECT_STREQ(e.what(),
                     "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
    }
    // The item itself is well formed; it is the number that rejects the format "K".
    EXPECT_THROW(Format("{0:K}", 1.5), eng::FormatException);
}

}  // namespace
