/*
 * Turns the JSON effect list into scene templates. Each entry is parsed once, at registration, and
 * its template keeps the parsed spec, so building an effect later reads no JSON. A malformed entry
 * is logged and dropped alone, while the entries around it still register.
 */
#include "content/templates/audio/EffectTemplates.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "shell/audio/VFXElement.h"
#include "shell/audio/VFXManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/math/Color.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "platform/render/assets/Sprite.h"
#include "platform/render/renderers/SpriteRenderer.h"

namespace content {
namespace {

using nlohmann::json;

struct SystemSpec {
    std::string name;
    float duration = 1;
    int count = 10;
    float lifetime = 1;
    float delay = 0;
    eng::Color color = eng::Color::White();
    std::shared_ptr<eng::Sprite> sprite;
};

struct EffectSpec {
    std::string id;
    std::vector<SystemSpec> systems;
};

// Anything but an array of at least three entries becomes white, and a missing fourth entry means
// opaque: [1, 0.5, 0] reads as (1, 0.5, 0, 1). An entry that is not a number throws, which drops
// the whole effect.
eng::Color ReadColor(const json& j) {
    if (!j.is_array() || j.size() < 3) return eng::Color::White();
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
}

EffectSpec ReadEffect(const json& j) {
    EffectSpec spec;
    spec.id = j.at("id").get<std::string>();
    // Absent fields take the defaults given here, but a field of the wrong type throws to the
    // caller's handler.
    for (const json& s : j.value("systems", json::array())) {
        SystemSpec sys;
        sys.name = s.value("name", std::string("Particles"));
        sys.duration = s.value("duration", 1.0f);
        sys.count = s.value("count", 10);
        sys.lifetime = s.value("lifetime", 1.0f);
        sys.delay = s.value("delay", 0.0f);
        sys.color = ReadColor(s.value("color", json()));
        const std::string sprite = s.value("sprite", std::string("Spark"));
        const float size = s.value("spriteSize", 24.0f);
        sys.sprite = eng::Resources::Load<eng::Sprite>("Effects/Sprites/" + sprite);
        // A sprite that already loads wins and spriteSize is then ignored; otherwise one of that
        // size is registered under the same path.
        if (!sys.sprite) sys.sprite = eng::Sprite::Register("Effects/Sprites/" + sprite, sprite, {size, size});
        spec.systems.push_back(std::move(sys));
    }
    return spec;
}

// Runs for each instance and only reads the spec. The colour goes to both the particle system and
// the sprite renderer of a child.
eng::SceneObject* BuildEffect(const EffectSpec& spec, eng::Transform* parent) {
    auto* root = eng::SceneObject::Create(spec.id, parent);
    root->AddComponent<VFXElement>();
    for (const SystemSpec& sys : spec.systems) {
        auto* child = eng::SceneObject::Create(sys.name, root->GetTransform());
        auto* ps = child->AddComponent<eng::ParticleSystem>();
        ps->SetLoop(false);
        ps->SetDuration(sys.duration);
        ps->SetEmissionCount(sys.count);
        ps->SetStartLifetime(sys.lifetime);
        ps->SetStartDelay(sys.delay);
        ps->SetStartColor(sys.color);
        auto* sprite = child->AddComponent<eng::SpriteRenderer>();
        sprite->SetSprite(sys.sprite);
        sprite->SetColor(sys.color);
    }
    return root;
}

}  // namespace

std::vector<std::string> RegisterEffectTemplates() {
    std::vector<std::string> ids;
    // Registered before the list is loaded, so the manager can be built even when the list is
    // missing.
    eng::Resources::RegisterTemplate("Managers/VFXManager", [](eng::Transform* parent) {
        auto* object = eng::SceneObject::Create("VFXManager", parent);
        object->AddComponent<VFXManager>();
        return object;
    });
    auto text = eng::Resources::Load<eng::TextAsset>("Effects/effects");
    if (!text) {
        eng::Log::Error("Effect list 'Effects/effects' is missing; no effects");
        return ids;
    }
    const json j = text->Json();
    for (const json& e : j.is_object() ? j.value("effects", json::array()) : json::array()) {
        try {
            // Shared ownership keeps the spec alive after the loop, for as long as the template
            // holding it exists.
            auto spec = std::make_shared<EffectSpec>(ReadEffect(e));
            // Thrown into the handler below so that an empty id is logged and skipped like other
            // bad entries; it would otherwise register the bare root path.
            if (spec->id.empty()) throw std::invalid_argument("empty id");
            eng::Resources::RegisterTemplate(VFXManager::RootPathResources + spec->id,
                                             [spec](eng::Transform* parent) { return BuildEffect(*spec, parent); });
            // Reached only after registration succeeded. A repeated id is registered again and
            // appears twice in the result.
            ids.push_back(spec->id);
        } catch (const std::exception& ex) {
            eng::Log::Error(std::string("Effect list: a malformed effect is skipped (") + ex.what() + ")");
        }
    }
    return ids;
}

}  // namespace content
