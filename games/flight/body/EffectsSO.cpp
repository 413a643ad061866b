/*
 * Reads a list of effect ids from a JSON asset, returning null when the asset or its list is
 * absent.
 */
#include "games/flight/body/EffectsSO.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"

std::shared_ptr<EffectsSO> EffectsSO::Load(const std::string& path) {
    auto text = eng::Resources::Load<eng::TextAsset>(path);
    if (!text) {
        eng::Log::Error("EffectsSO: no data at " + path);
        return nullptr;
    }
    nlohmann::json json = text->Json();
    if (!json.is_object() || !json.contains("effects") || !json["effects"].is_array()) {
        eng::Log::Error("EffectsSO: " + path + " has no \"effects\" list");
        return nullptr;
    }
    auto asset = std::make_shared<EffectsSO>();
    for (const auto& id : json["effects"])
        if (id.is_string()) asset->effects.push_back(id.get<std::string>());
    return asset;
}
