/*
 * Gathers the reset functions that static constructors register and runs them sorted by layer.
 */
#include "platform/engine/core/StaticReset.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace eng {

namespace {

// Built on the first call, so registrations from other source files work whatever their
// initialisation order.
std::vector<std::pair<StaticReset::Layer, StaticReset::Fn>>& Registry() {
    // Filled during static initialisation, constant afterwards.
    static std::vector<std::pair<StaticReset::Layer, StaticReset::Fn>> resets;
    return resets;
}

}  // namespace

StaticReset::StaticReset(Fn fn, Layer layer) { Registry().emplace_back(layer, fn); }

void StaticReset::RunAll() {
    auto resets = Registry();
    // A stable sort keeps registration order within a layer.
    std::stable_sort(resets.begin(), resets.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [layer, fn] : resets) fn();
}

}  // namespace eng
