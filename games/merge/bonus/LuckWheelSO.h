#pragma once
// The lucky wheel's tuning, a JSON data asset:
//   {"spinDuration": 2, "minSpins": 2, "maxSpins": 4, "spinCurve": "Curves/...", "Sprites": [...]}
// spinCurve names a curve asset (progress over normalised spin time); Sprites are sprite
// resource paths, the first being the coin icon. Missing fields keep their defaults (a linear
// curve when none is named).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/AnimationCurve.h"

namespace eng {
class Sprite;
}

struct LuckWheelSO {
    /// Seconds per full turn.
    float spinDuration = 2;
    /// Fewest full turns, included.
    int minSpins = 2;
    /// Upper bound of full turns, excluded.
    int maxSpins = 4;
    eng::AnimationCurve spinCurve = eng::AnimationCurve::Linear(0, 0, 1, 1);
    std::vector<std::shared_ptr<eng::Sprite>> Sprites;

    /// The fields of a JSON object; false with a message for a value of the wrong type (the
    /// fields read before it are kept).
    static bool FromJson(const nlohmann::json& json, LuckWheelSO& out, std::string* error = nullptr);
    /// The asset at a resource path; the defaults (with an error logged) when it is missing or
    /// malformed.
    static std::shared_ptr<LuckWheelSO> Load(const std::string& path);
};
