#pragma once
// Rounding as Math.Round: halves to even by default, or away
// from zero; with digits, the value is scaled by 10^digits, rounded and scaled back.
namespace eng {

enum class MidpointRounding { ToEven = 0, AwayFromZero = 1 };

class Math {
public:
    /// Nearest integer, halves to even: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
    static double Round(double value);
    /// Nearest integer with the given rule for halves.
    static double Round(double value, MidpointRounding mode);
    /// Rounds to 0..15 decimals; other digit counts throw ArgumentOutOfRangeException.
    /// Values of 1e16 and more are returned unchanged.
    static double Round(double value, int digits, MidpointRounding mode = MidpointRounding::ToEven);
};

}  // namespace eng
