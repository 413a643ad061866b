#pragma once
// The kind each purchase makes, a part of MergeManager: the tutorial's fixed order, then a
// random kind that leaves out one bought two times or more in a row. Main thread.
#include <optional>

#include "progress/content/GameElementType.h"

class MergeSpawnPicker {
public:
    /// The kind the next purchase makes.
    GameElementType Next() const;
    /// A purchase of that kind was made.
    void Record(GameElementType type);

private:
    std::optional<GameElementType> lastSpawnType_;
    int lastSpawnTypeCount_ = 0;
};
