#pragma once
// List helpers as extension operations.
#include <algorithm>

namespace Quorvin::SDK::Extensions::ListExtensions {

/// Appends entry unless the list already holds an equal item; returns the same list.
template <class List, class T>
List& AddIfMissing(List& list, const T& entry) {
    if (std::find(list.begin(), list.end(), entry) == list.end()) list.push_back(entry);
    return list;
}

}  // namespace Quorvin::SDK::Extensions::ListExtensions
