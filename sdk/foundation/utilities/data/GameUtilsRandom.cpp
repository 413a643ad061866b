/*
 * Draws distinct numbers, a yes or no by chance and an entry of a number list, checking or parsing
 * the input before the generator is used.
 */
#include "sdk/foundation/utilities/data/GameUtilsRandom.h"

#include <numeric>

#include "platform/engine/text/NumberParse.h"

namespace Quorvin::SDK::Utilities::GameUtils {

std::vector<int> GetUniqueRandomNumbers(int M, int N) {
    if (N < M) throw ArgumentException("M must be less than or equal to N for unique numbers.");
    std::vector<int> all(static_cast<size_t>(std::max(N, 0)));
    std::iota(all.begin(), all.end(), 0);
    // All N numbers are shuffled before the first M are kept, so the cost follows N.
    Shuffle(all);
    all.resize(static_cast<size_t>(std::max(M, 0)));
    return all;
}

bool CastLotByChance(float chance) { return chance > 0 && chance >= eng::Random::Value(); }

int GetRandomIntFromCSV(std::string_view csvString) {
    std::vector<int> numbers;
    size_t start = 0;
    while (true) {
        const size_t comma = csvString.find(',', start);
        // For the last piece comma is npos, and substr cuts the oversized count at the end of the
        // text. Every piece is parsed before the draw, so a bad one raises even if it would not be
        // picked.
        numbers.push_back(eng::NumberParse::ParseInt32(csvString.substr(start, comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return numbers[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(numbers.size())))];
}

}  // namespace Quorvin::SDK::Utilities::GameUtils
