#pragma once
// Number text in the invariant culture, as the stored values expect:
// - no format (or "R", "G"): the shortest text that reads back to the same value, switching to
//   the exponent form past 15 digits for double and 7 for float (1E+15, 0.1, 123456789.123);
// - "F<n>", "N<n>" (groups of three with ","), "E<n>", "G<n>", "P<n>", and for integers "D<n>"
//   and "X<n>": correctly rounded, halves to even for binary floating point;
// - custom patterns ("0.00000", "00", "#,##0", "0.#;(0.#);zero", "0.0E+00", "%"): doubles are
//   first taken to 15 significant digits (floats to 7), then rounded half away from zero.
// NaN and infinities read "NaN", "Infinity", "-Infinity". A bad standard letter throws
// FormatException.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng {

class NumberFormat {
public:
    /// The text of a number under a format (empty: the default form).
    static std::string Format(double value, std::string_view format = {});
    static std::string Format(float value, std::string_view format = {});
    static std::string Format(int64_t value, std::string_view format = {});
    static std::string Format(uint64_t value, std::string_view format = {});
    /// Other integer widths; "X" of a negative value uses the type's own width.
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, int64_t> && !std::same_as<T, uint64_t>)
    static std::string Format(T value, std::string_view format = {}) {
        if constexpr (std::is_signed_v<T>)
            return FormatInteger(value < 0, Magnitude(value), sizeof(T) * 8, format);
        else
            return FormatInteger(false, static_cast<uint64_t>(value), sizeof(T) * 8, format);
    }

private:
    template <class T>
    static uint64_t Magnitude(T v) {
        return v < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(v)) : static_cast<uint64_t>(v);
    }
    static std::string FormatInteger(bool negative, uint64_t magnitude, int bits, std::string_view format);
};

}  // namespace eng
