/*
 * Builds the pet and money-box views and runs the coin reward, using the merge board's hooks where
 * they exist and local replacements where they do not. Each maker tries the board's factory first
 * and falls through to a plain sprite if the data, the template, the hook or the made view is
 * missing. A view made here goes back through the return function, which picks the matching way to
 * dispose of it.
 */
#include "games/petjump/scene/PetjumpBoardLink.h"

#include <string>

#include "games/common/FlyCoinsEngine.h"
#include "games/common/GameLinks.h"
#include "games/common/PlayGameElement.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/physics/planar/BoxCollider2D.h"
#include "platform/render/assets/Sprite.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "progress/content/MergeCreatureInfo.h"
#include "progress/content/MergeData.h"
#include "progress/content/MergeMoneyBox.h"
#include "sdk/ads/manager/AdManager.h"

using eng::SceneObject;
using eng::Vector2;
using eng::Vector3;

namespace PetjumpBoardLink {
namespace {

// A stand-in view, about one unit tall like the board's models, base at y 0.
SceneObject* MakeView(const std::string& name, const Vector2& size) {
    SceneObject* object = SceneObject::Create(name);
    auto* sprite = object->AddComponent<eng::SpriteRenderer>();
    // Sizes are in units and the sprite uses 100 pixels per unit, so a 0.9 by 1.0 view becomes 90
    // by 100 pixels.
    sprite->SetSprite(eng::Sprite::Create(name, Vector2(size.x * 100, size.y * 100), 100, Vector2(0.5f, 0)));
    sprite->SetSortingOrder(5);
    return object;
}

bool HasTemplate(const std::shared_ptr<GameElementInfo>& record) {
    return record && !record->id.empty() && eng::Resources::Exists(record->PrefabPath());
}

}  // namespace

SceneObject* MakeCreature(int level) {
    MergeData* data = MergeData::Instance();
    if (data && HasTemplate(data->GetCreature(level)))
        if (auto make = GameLinks::Views().MakeCreature)
            if (PlayGameElement* view = make(level, false)) return view->Owner();
    SceneObject* object = MakeView("PetCreature" + std::to_string(level), Vector2(0.9f, 1.0f));
    // The edges sit at half the 0.9 width on either side and at mid-height, where the player code
    // looks them up by name.
    SceneObject::Create("EdgeL", object->GetTransform())->GetTransform()->SetLocalPosition(Vector3(-0.45f, 0.5f, 0));
    SceneObject::Create("EdgeR", object->GetTransform())->GetTransform()->SetLocalPosition(Vector3(0.45f, 0.5f, 0));
    return object;
}

SceneObject* MakeMoneyBox(int level) {
    MergeData* data = MergeData::Instance();
    if (data && HasTemplate(data->GetMoneyBox(level)))
        if (auto make = GameLinks::Views().MakeMoneyBox)
            if (SceneObject* view = make(level)) return view;
    SceneObject* object = MakeView("PetMoneyBox" + std::to_string(level), Vector2(0.7f, 0.6f));
    auto* collider = object->AddComponent<eng::BoxCollider2D>();
    collider->SetSize(Vector2(0.7f, 0.6f));
    // The sprite stands on y 0, so the 0.6 tall box is raised by half its height to cover it.
    collider->SetOffset(Vector2(0, 0.3f));
    return object;
}

void ReturnElement(SceneObject* element) {
    if (!element) return;
    auto destroy = GameLinks::Views().DestroyElement;
    if (PlayGameElement* view = element->GetComponent<PlayGameElement>(); view && destroy)
        destroy(view, false);
    else
        eng::Destroy(element);
}

void ReadyMoneyBoxForGame(SceneObject* element) {
    if (auto ready = GameLinks::Views().ReadyMoneyBoxForGame; ready && element) ready(element);
}

void FlyCoins(const Vector3& from, const Vector3& to, Quorvin::SDK::Ads::Enums::AdFlow flow,
              const GameCurrencyType& amount, std::function<void()> afterAd, std::function<void()> onEnd) {
    if (FlyCoinsEngine* engine = FlyCoinsEngine::Instance()) {
        engine->FlyObject(FlyCoinsEngine::ObjectType::Coins, from, to, flow, amount,
                          [afterAd](bool) {
                              if (afterAd) afterAd();
                          },
                          onEnd, true, false);
        return;
    }
    // Captures copies of both callbacks, because the advert may end long after this function has
    // returned.
    auto finish = [afterAd, onEnd] {
        if (afterAd) afterAd();
        if (onEnd) onEnd();
    };
    // The same closure serves as each of the four callbacks, so the coins do not depend on how the
    // advert ended.
    if (auto* ads = Quorvin::SDK::AdManager::Instance())
        ads->TryShowAd(flow, finish, finish, finish, finish, false);
    else
        finish();
}

}  // namespace PetjumpBoardLink
