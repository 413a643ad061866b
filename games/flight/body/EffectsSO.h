#pragma once
// A list of effect ids (effect catalogue names), as a data asset.
#include <memory>
#include <string>
#include <vector>

struct EffectsSO {
    std::vector<std::string> effects;

    /// The asset at a data path ({"effects": ["id", ...]}); none (logged) when it is missing
    /// or malformed.
    static std::shared_ptr<EffectsSO> Load(const std::string& path);
};
