/*
 * Holds a game amount as a whole part up to ThreeDigits plus a double for the rest, together with
 * a short display form such as a number and "K". Constructors split the value first and then
 * derive the display from it, so the two stay in step. The arithmetic operators work on Val() and
 * build a new amount, which passes through the same split. Comparing by display is separate from
 * comparing by value and can call different amounts equal.
 */
#include "progress/player/GameCurrencyType.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/engine/core/Log.h"
#include "platform/engine/text/Math.h"
#include "platform/engine/text/NumberFormat.h"

namespace {

// Float and double to int32 without undefined behaviour: out-of-range values saturate.
int32_t SaturateToInt(double value) {
    // NaN passes neither range check below and its cast would be undefined, so it is caught first.
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

float SaturateToFloat(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax) return std::numeric_limits<float>::max();
    if (value < -kMax) return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

int LetterPosition(const std::string& letters) {
    const auto& all = GameCurrencyType::CurrencyLetters();
    auto it = std::find(all.begin(), all.end(), letters);
    // -1 stands for no suffix as well as an unknown one; callers use it as the rank below "K".
    return it == all.end() ? -1 : static_cast<int>(it - all.begin());
}

// Builds 82 suffixes in rising order: K, M, B, T, then AA to CZ. The index is the magnitude, so
// the order must not change: K is 0 and AA is 4.
std::vector<std::string> BuildLetters() {
    std::vector<std::string> letters = GameCurrencyType::DefaultRealTypes();
    for (char first = 'a'; first <= 'c'; ++first) {
        for (char second = 'a'; second <= 'z'; ++second) {
            std::string pair{first, second};
            std::transform(pair.begin(), pair.end(), pair.begin(), [](char c) { return static_cast<char>(c - 'a' + 'A'); });
            letters.push_back(std::move(pair));
        }
    }
    return letters;
}

}  // namespace

const std::vector<std::string>& GameCurrencyType::DefaultRealTypes() {
    static const std::vector<std::string> types{"K", "M", "B", "T"};
    return types;
}

const std::vector<std::string>& GameCurrencyType::CurrencyLetters() {
    // Built on first use, so amounts created during static initialization find the list ready.
    static const std::vector<std::string> letters = BuildLetters();
    return letters;
}

void GameCurrencyType::InitLetters() { (void)CurrencyLetters(); }

GameCurrencyType::GameCurrencyType(double value) {
    Split(value);
    ComputeDisplay();
}

GameCurrencyType::GameCurrencyType(int value) {
    if (value <= ThreeDigits) {
        perciseValue_ = value;
        val_ = 0;
    } else {
        perciseValue_ = ThreeDigits - 1;
        // Subtracted in double; the two parts add up to the original value.
        val_ = static_cast<double>(value) - (ThreeDigits - 1);
    }
    ComputeDisplay();
}

GameCurrencyType::GameCurrencyType(float displayNumber, std::string_view displayLetters) {
    double value = displayNumber;
    // Suffix K at index 0 gives 10^3 and AA at index 4 gives 10^15. An unknown suffix gives 10^0,
    // so the number is taken as it stands.
    if (!displayLetters.empty()) value *= std::pow(10.0, 3 * LetterPosition(std::string(displayLetters)) + 3);
    Split(value);
    ComputeDisplay();
}

void GameCurrencyType::Split(double value) {
    if (!std::isfinite(value)) {
        eng::Log::Warning("GameCurrencyType: an amount that is not a finite number is read as 0");
        value = 0;
    }
    if (value > ThreeDigits) {
        perciseValue_ = ThreeDigits - 1;
        // Adding the 1 back makes up for the ThreeDigits - 1 stored in the whole part.
        val_ = (value - ThreeDigits) + 1;
    } else {
        val_ = 0;
        // Passing through float first absorbs tiny double errors: 2.9999999999 becomes 3 before
        // the floor instead of 2. Real fractions are dropped.
        perciseValue_ = SaturateToInt(std::floor(static_cast<double>(static_cast<float>(value))));
    }
}

void GameCurrencyType::ComputeDisplay() {
    const double value = Val();
    // Negative amounts end here too, so they never get a suffix.
    if (value < ThreeDigits) {
        displayNumber_ = static_cast<float>(value);
        displayLetters_.clear();
        return;
    }
    const auto& letters = CurrencyLetters();
    const int last = static_cast<int>(letters.size()) - 1;
    // Past the last suffix the quotient stays at CZ's scale.
    double quotient = value;
    int divisions = 0;
    // One division per suffix; the limit keeps position within the list. The value is at least
    // ThreeDigits here, so at least one division happens and position is never negative.
    while (quotient >= ThreeDigits && divisions <= last) {
        quotient /= ThreeDigits;
        ++divisions;
    }
    int position = divisions - 1;
    // Rounds up to one decimal: a quotient of 1.21 is shown as 1.3.
    displayNumber_ = SaturateToFloat(std::ceil(quotient * 10) / 10);
    // Rounding up can lift the number to ThreeDigits itself; it then moves to the next suffix,
    // unless there is none.
    if (displayNumber_ >= ThreeDigits && position < last) {
        displayNumber_ /= static_cast<float>(ThreeDigits);
        ++position;
    }
    displayLetters_ = letters[static_cast<size_t>(position)];
}

GameCurrencyType operator+(const GameCurrencyType& a, const GameCurrencyType& b) { return GameCurrencyType(a.Val() + b.Val()); }
GameCurrencyType operator-(const GameCurrencyType& a, const GameCurrencyType& b) { return GameCurrencyType(a.Val() - b.Val()); }
GameCurrencyType operator-(const GameCurrencyType& a) { return GameCurrencyType(-a.Val()); }
GameCurrencyType operator*(const GameCurrencyType& a, double d) { return GameCurrencyType(a.Val() * d); }
GameCurrencyType operator*(double d, const GameCurrencyType& a) { return GameCurrencyType(d * a.Val()); }

GameCurrencyType GameCurrencyType::Max(const GameCurrencyType& g1, const GameCurrencyType& g2) { return g1 > g2 ? g1 : g2; }
GameCurrencyType GameCurrencyType::Min(const GameCurrencyType& g1, const GameCurrencyType& g2) { return g1 < g2 ? g1 : g2; }

bool GameCurrencyType::Equals(const GameCurrencyType& other) const {
    return perciseValue_ == other.perciseValue_ && val_ == other.val_ && displayNumber_ == other.displayNumber_ &&
           displayLetters_ == other.displayLetters_ && Val() == other.Val();
}

// Equals also requires the same Val(), so equal amounts share a hash.
std::size_t GameCurrencyType::GetHashCode() const { return std::hash<double>{}(Val()); }

GameCurrencyType GameCurrencyType::Lerp(const GameCurrencyType& a, const GameCurrencyType& b, float t) {
    if (!(t > 0.0f)) t = 0.0f;  // NaN included
    else if (t > 1.0f) t = 1.0f;
    const double from = a.Val();
    const double to = b.Val();
    if (from < ThreeDigits && to < ThreeDigits) {
        // Small amounts move in whole numbers, cut toward zero: from 10 to 20 at 0.55 gives 15.5
        // and so 15.
        const int32_t difference = SaturateToInt(std::trunc(to - from));
        const float step = static_cast<float>(difference) * t;
        return GameCurrencyType(SaturateToInt(std::trunc(from + step)));
    }
    return GameCurrencyType(from + (to - from) * static_cast<double>(t));
}

std::string GameCurrencyType::GetStringRepresentation() const { return eng::NumberFormat::Format(Val()); }

std::string GameCurrencyType::ToString(int decimalPointDigits) const {
    const double value = Val();
    if (value < ThreeDigits)
        return eng::NumberFormat::Format(static_cast<int64_t>(std::ceil(static_cast<float>(value))));
    const float n = displayNumber_;
    const double wide = n;
    std::string text;
    // A fraction below 0.09 is dropped. The bound lies under 0.1 because a tenth held as float can
    // widen to slightly less than 0.1 and must still be shown.
    if (std::fmod(n, 1.0f) == 0.0f || wide - std::floor(wide) < 0.09)
        text = eng::NumberFormat::Format(n, "F0");
    else
        text = eng::NumberFormat::Format(eng::Math::Round(wide, decimalPointDigits, eng::MidpointRounding::AwayFromZero));
    return text + displayLetters_;
}

int GameCurrencyType::CompareByStringRepresentation(const GameCurrencyType& a, const GameCurrencyType& b,
                                                    int decimalPointDigits) {
    InitLetters();
    const int positionA = LetterPosition(a.displayLetters_);
    const int positionB = LetterPosition(b.displayLetters_);
    // The suffix decides first; an amount without one has -1 and ranks below every suffixed
    // amount.
    if (positionA != positionB) return positionA < positionB ? -1 : 1;
    const double shownA = eng::Math::Round(a.displayNumber_, decimalPointDigits, eng::MidpointRounding::AwayFromZero);
    const double shownB = eng::Math::Round(b.displayNumber_, decimalPointDigits, eng::MidpointRounding::AwayFromZero);
    // Amounts that look alike count as equal: quotients 1.21 and 1.29 are both displayed as 1.3
    // and give 0.
    if (shownA == shownB) return 0;
    return shownA < shownB ? -1 : 1;
}
