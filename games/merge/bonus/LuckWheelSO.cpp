/*
 * Reads the wheel's tuning from a JSON asset into a settings object that starts out with the
 * defaults. FromJson checks each field's type before taking it and stops at the first wrong one,
 * while Load turns a failure into a logged error. Callers of Load therefore get a usable object in
 * either case.
 */
#include "games/merge/bonus/LuckWheelSO.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/render/assets/Sprite.h"

namespace {

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

}  // namespace

bool LuckWheelSO::FromJson(const nlohmann::json& json, LuckWheelSO& out, std::string* error) {
    if (!json.is_object()) return Fail(error, "the tuning is not a JSON object");
    if (auto it = json.find("spinDuration"); it != json.end()) {
        if (!it->is_number()) return Fail(error, "\"spinDuration\" is not a number");
        out.spinDuration = it->get<float>();
    }
    // Both turn counts go through the same check, which takes 3 but refuses 3.0, since the JSON
    // library holds that as a float.
    for (auto [key, field] : {std::pair{"minSpins", &out.minSpins}, std::pair{"maxSpins", &out.maxSpins}}) {
        auto it = json.find(key);
        if (it == json.end()) continue;
        if (!it->is_number_integer()) return Fail(error, std::string("\"") + key + "\" is not a whole number");
        *field = it->get<int>();
    }
    if (auto it = json.find("spinCurve"); it != json.end()) {
        if (!it->is_string()) return Fail(error, "\"spinCurve\" is not a curve path");
        out.spinCurve = eng::AnimationCurve::Load(it->get<std::string>());
        // A curve without keys would give the spin no progress, so the linear one takes its place.
        if (out.spinCurve.Length() == 0) out.spinCurve = eng::AnimationCurve::Linear(0, 0, 1, 1);
    }
    if (auto it = json.find("Sprites"); it != json.end()) {
        if (!it->is_array()) return Fail(error, "\"Sprites\" is not a list");
        out.Sprites.clear();
        for (const auto& s : *it) {
            if (!s.is_string()) return Fail(error, "a sprite entry is not a path");
            auto sprite = eng::Resources::Load<eng::Sprite>(s.get<std::string>());
            if (!sprite) eng::Log::Error("LuckWheelSO: sprite '" + s.get<std::string>() + "' is missing");
            // A missing sprite still takes its place as a null entry, so the sprites after it keep
            // their indexes; readers must check for null.
            out.Sprites.push_back(std::move(sprite));
        }
    }
    return true;
}

std::shared_ptr<LuckWheelSO> LuckWheelSO::Load(const std::string& path) {
    auto settings = std::make_shared<LuckWheelSO>();
    auto asset = eng::Resources::Load<eng::TextAsset>(path);
    if (!asset) {
        eng::Log::Error("LuckWheelSO: '" + path + "' is missing; the defaults are used");
        return settings;
    }
    std::string error;
    // Parsing goes into a separate object because a failure can leave it half filled; the defaults
    // in settings stay whole.
    LuckWheelSO read;
    if (!FromJson(asset->Json(), read, &error)) {
        eng::Log::Error("LuckWheelSO: '" + path + "': " + error + "; the defaults are used");
        return settings;
    }
    *settings = std::move(read);
    return settings;
}
