#pragma once
// The template paths and sprite paths the shipped merge content names, read from its data.
#include <string>
#include <vector>

namespace content_test {

struct ContentIds {
    std::vector<std::string> creatures, eggs, moneyBoxes, vehicles, wings, slots, sprites;
    int seriesCount = 0;
};

/// Every id of content/data/Merge with its resource path ("Creatures/QD_S01_00", ...).
ContentIds ReadContentIds();
/// The gallery sheet: one row per series of creatures, then of eggs, vehicles and wings by ten
/// levels, then the money boxes.
std::vector<std::vector<std::string>> GalleryRows();

}  // namespace content_test
