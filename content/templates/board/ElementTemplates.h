#pragma once
// The element templates the merge content names ("Creatures/", "Incubators/", "MoneyBoxes/",
// "Vehicles/", "Wings/" + id), the slot stages ("Slots/" + id), the series backgrounds
// ("MergeBackgrounds/SeriesNN"), the still buttons and the sprites of the content
// (silhouettes, series icons, album headers). Needs the data folder registered first.
#include <string>
#include <vector>

namespace content {

/// Registers every template and sprite named by content/data/Merge.
void RegisterElementTemplates();

/// The template paths RegisterElementTemplates made, in registration order (for tests).
const std::vector<std::string>& ElementTemplatePaths();

}  // namespace content
