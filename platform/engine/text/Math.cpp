/*
 * Rounds doubles to whole numbers or to a count of decimals, leaving halves to std::nearbyint,
 * which goes to even in the default rounding mode, or to AwayFromZero.
 */
#include "platform/engine/text/Math.h"

#include <cmath>

#include "platform/engine/text/Exceptions.h"

namespace eng {
namespace {

constexpr double kPower10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

double AwayFromZero(double value) {
    double whole = 0;
    // The fraction keeps the sign of the value: -2.5 splits into -2 and -0.5 and becomes -3.
    double fraction = std::modf(value, &whole);
    if (std::fabs(fraction) >= 0.5) whole += fraction < 0 ? -1.0 : 1.0;
    return whole;
}

}  // namespace

double Math::Round(double value) { return std::nearbyint(value); }

double Math::Round(double value, MidpointRounding mode) {
    return mode == MidpointRounding::AwayFromZero ? AwayFromZero(value) : std::nearbyint(value);
}

double Math::Round(double value, int digits, MidpointRounding mode) {
    if (digits < 0 || digits > 15)
        throw ArgumentOutOfRangeException("Rounding digits must be between 0 and 15, inclusive.", "digits");
    // Doubles this large have no fraction left to round; NaN fails the test too and comes back as
    // it is.
    if (std::fabs(value) < 1e16) {
        double power = kPower10[digits];
        value *= power;
        value = mode == MidpointRounding::AwayFromZero ? AwayFromZero(value) : std::nearbyint(value);
        value /= power;
    }
    return value;
}

}  // namespace eng
