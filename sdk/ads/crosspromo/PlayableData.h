#pragma once
// The playable record of a cross-promotion video: the pauses in playing order, each with the
// frame it stops at, what a tap does there and its hint points (one: a tap, two: a swipe), in
// video coordinates from 0 to 1 with (0, 0) at the top-left corner.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/math/Vector2.h"

namespace Quorvin::SDK::Ads {

enum class PlayableAction : int {
    Continue = 0,
    OpenLink = 1,
};

struct PauseData {
    int frame = 0;
    PlayableAction action = PlayableAction::Continue;
    std::vector<eng::Vector2> points;
};

struct PlayableData {
    std::vector<PauseData> pauseData;

    /// Reads {"pauseData": [{"frame": 30, "action": 0, "points": [{"x": 0.5, "y": 0.5}]}]}:
    /// missing fields keep their defaults and unknown ones are ignored; none when the text is
    /// not JSON or a field has the wrong kind of value.
    static std::optional<PlayableData> FromJson(std::string_view text);
};

}  // namespace Quorvin::SDK::Ads
