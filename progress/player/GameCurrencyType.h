#pragma once
// The currency amount (coins, gems): a whole part and a double whose sum is the amount. Up to
// 1000 the whole amount, floored, sits in the whole part; above it the whole part is 999 and the
// double holds the rest. Every operation works on the sum and builds a new amount, whose display
// form (a short number with a suffix: K, M, B, T, then AA to CZ, one step per factor of 1000,
// always rounded up to one decimal) is computed once at construction. Non-finite values are
// read as 0; amounts beyond CZ keep the suffix CZ. Text uses "." whatever the machine's locale.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class GameCurrencyType {
public:
    /// Number of units per suffix step.
    static constexpr int ThreeDigits = 1000;
    /// "K", "M", "B", "T".
    static const std::vector<std::string>& DefaultRealTypes();
    /// The 82 suffixes in order: K, M, B, T, AA..AZ, BA..BZ, CA..CZ; position i stands for
    /// 1000^(i + 1).
    static const std::vector<std::string>& CurrencyLetters();
    /// Builds the suffix list when it is not built yet.
    static void InitLetters();

    /// The amount 0 with no display text.
    GameCurrencyType() = default;
    /// From a double (also implicitly): above 1000 it splits into 999 and value - 999,
    /// otherwise the value is taken as a float and floored. NaN and infinities read as 0 (logged).
    GameCurrencyType(double value);
    /// From an int: up to 1000 exact, above it 999 and value - 999.
    explicit GameCurrencyType(int value);
    /// The amount a display form stands for: number × 1000^(position + 1) of the letters
    /// (factor 1 for letters that are not a suffix), split as the double constructor does.
    GameCurrencyType(float displayNumber, std::string_view displayLetters);

    /// The amount: val + perciseValue, in double precision.
    double Val() const { return val_ + perciseValue_; }
    /// The whole part (the whole amount up to 1000, else 999).
    int32_t perciseValue() const { return perciseValue_; }
    /// The rest above the whole part (0 up to 1000).
    double val() const { return val_; }
    /// The number shown in front of the letters.
    float displayNumber() const { return displayNumber_; }
    /// The suffix; empty when none.
    const std::string& displayLetters() const { return displayLetters_; }

    /// Arithmetic on Val, each result built by the double constructor (there is no division).
    friend GameCurrencyType operator+(const GameCurrencyType& a, const GameCurrencyType& b);
    friend GameCurrencyType operator-(const GameCurrencyType& a, const GameCurrencyType& b);
    friend GameCurrencyType operator-(const GameCurrencyType& a);
    friend GameCurrencyType operator*(const GameCurrencyType& a, double d);
    friend GameCurrencyType operator*(double d, const GameCurrencyType& a);

    /// Comparisons of Val (there is no >= or <=).
    friend bool operator==(const GameCurrencyType& a, const GameCurrencyType& b) { return a.Val() == b.Val(); }
    friend bool operator!=(const GameCurrencyType& a, const GameCurrencyType& b) { return a.Val() != b.Val(); }
    friend bool operator>(const GameCurrencyType& a, const GameCurrencyType& b) { return a.Val() > b.Val(); }
    friend bool operator<(const GameCurrencyType& a, const GameCurrencyType& b) { return a.Val() < b.Val(); }
    /// g1 when g1 > g2, else g2 (g2 on a tie).
    static GameCurrencyType Max(const GameCurrencyType& g1, const GameCurrencyType& g2);
    /// g1 when g1 < g2, else g2 (g2 on a tie).
    static GameCurrencyType Min(const GameCurrencyType& g1, const GameCurrencyType& g2);
    /// True when all four members are identical and the values are equal.
    bool Equals(const GameCurrencyType& other) const;
    /// Derived from Val alone.
    std::size_t GetHashCode() const;

    /// From a to b by t (clamped to 0..1). Below 1000 both ends step through whole numbers.
    static GameCurrencyType Lerp(const GameCurrencyType& a, const GameCurrencyType& b, float t);

    /// The stored form: Val as round-trip text ("1500.5", "1E+15"); whole values have no point.
    std::string GetStringRepresentation() const;
    /// The display text: under 1000 the whole number, else the display number (no decimals when
    /// its fraction is under 0.09, else rounded to decimalPointDigits, 0..15) and the letters.
    std::string ToString(int decimalPointDigits) const;
    /// ToString(1).
    std::string ToString() const { return ToString(1); }
    /// -1, 0 or 1 by what the display texts show: suffix position first, then the display
    /// numbers rounded to decimalPointDigits.
    static int CompareByStringRepresentation(const GameCurrencyType& a, const GameCurrencyType& b,
                                             int decimalPointDigits);

private:
    void Split(double value);
    void ComputeDisplay();

    int32_t perciseValue_ = 0;
    double val_ = 0;
    float displayNumber_ = 0;
    std::string displayLetters_;
};
