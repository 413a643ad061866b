#pragma once
// Sequence helpers.
namespace Quorvin::SDK::Utilities::CollectionUtils {

/// Runs the action on every item of the sequence, in order.
template <class Range, class Action>
void ForEach(Range&& sequence, Action&& action) {
    for (auto&& item : sequence) action(item);
}

}  // namespace Quorvin::SDK::Utilities::CollectionUtils
