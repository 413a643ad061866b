#pragma once
// GameUtils, random draws over the engine's shared generator (eng::Random): whole numbers in
// [min, max) and reals in [0, 1]. Main thread only.
#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/random/Random.h"
#include "sdk/foundation/components/Exceptions.h"

namespace Quorvin::SDK::Utilities::GameUtils {

/// A uniformly chosen item (index drawn in [0, count)); the type's default for an empty list.
template <class List>
typename List::value_type RandomItem(const List& list) {
    if (list.empty()) return typename List::value_type{};
    return list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size())))];
}

/// n items from n distinct positions of the source, in the order the positions were drawn.
/// Raises ArgumentOutOfRangeException for a negative n and ArgumentException when the source
/// holds fewer than n items.
template <class Range>
auto RandomItems(const Range& source, int n) {
    using T = std::decay_t<decltype(*std::begin(source))>;
    if (n < 0) throw ArgumentOutOfRangeException("n must be non-negative.", "n");
    std::vector<T> picked;
    if (n == 0) return picked;
    std::vector<T> items(std::begin(source), std::end(source));
    if (static_cast<int>(items.size()) < n)
        throw ArgumentException("n cannot be greater than the number of elements in the source.");
    std::vector<int> indexes;
    while (static_cast<int>(indexes.size()) < n) {
        int i = eng::Random::Range(0, static_cast<int>(items.size()));
        if (std::find(indexes.begin(), indexes.end(), i) == indexes.end()) indexes.push_back(i);
    }
    picked.reserve(indexes.size());
    for (int i : indexes) picked.push_back(items[static_cast<size_t>(i)]);
    return picked;
}

/// Shuffles in place: for i from 0 to n - 2, swaps item i with item j drawn in [i, n). Lists of
/// 0 or 1 items draw nothing.
template <class List>
void Shuffle(List& list) {
    const int n = static_cast<int>(std::size(list));
    for (int i = 0; i < n - 1; ++i) {
        const int j = eng::Random::Range(i, n);
        using std::swap;
        swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
}

/// M distinct whole numbers from 0 to N - 1 in random order; ArgumentException when N < M.
std::vector<int> GetUniqueRandomNumbers(int M, int N);
/// True when chance is above 0 and at least a real drawn from [0, 1]: 0 or less never wins
/// (and draws nothing), 1 or more always wins.
bool CastLotByChance(float chance);
/// One of the comma-separated whole numbers, chosen uniformly; a piece that is not a whole
/// number raises FormatException (or OverflowException beyond 32 bits).
int GetRandomIntFromCSV(std::string_view csvString);

}  // namespace Quorvin::SDK::Utilities::GameUtils
