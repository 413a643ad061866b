/*
 * Gives the pet-jump game its creatures, money boxes and coin flights from the merge board's code,
 * with a simpler substitute where the board's own is not available. Elements come from the merge
 * factory when their prefab exists and are plain sprites otherwise; ReturnElement takes back both
 * kinds. FlyCoins runs the same two callbacks with or without a flight engine.
 */
#include "games/petjump/PetjumpBoardLink.h"

#include <string>

#include "games/merge/FlyCoinsEngine.h"
#include "games/merge/MergeElementFactory.h"
#include "games/merge/MoneyBoxElement.h"
#include "games/merge/PlayGameElement.h"
#include "platform/engine/Lifetime.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "progress/MergeCreatureInfo.h"
#include "progress/MergeData.h"
#include "progress/MergeMoneyBox.h"
#include "sdk/ads/AdManager.h"

using eng::SceneObject;
using eng::Vector2;
using eng::Vector3;

namespace PetjumpBoardLink {
namespace {

// A stand-in view, about one unit tall like the board's models, base at y 0.
SceneObject* MakeView(const std::string& name, const Vector2& size) {
    SceneObject* go = SceneObject::Create(name);
    auto* sprite = go->AddComponent<eng::SpriteRenderer>();
    // At 100 pixels per unit a size of 0.9 by 1.0 becomes a 90 by 100 pixel sprite, again 0.9 by
    // 1.0 units in the world. The pivot (0.5, 0) puts the origin at the middle of the base.
    sprite->SetSprite(eng::Sprite::Create(name, Vector2(size.x * 100, size.y * 100), 100, Vector2(0.5f, 0)));
    sprite->SetSortingOrder(5);
    return go;
}

bool HasTemplate(const std::shared_ptr<GameElementInfo>& record) {
    return record && !record->id.empty() && eng::Resources::Exists(record->PrefabPath());
}

}  // namespace

SceneObject* MakeCreature(int level) {
    MergeData* data = MergeData::Instance();
    if (data && HasTemplate(data->GetCreature(level)))
        if (PlayGameElement* view = MergeElementFactory::MakeCreature(level, false)) return view->Owner();
    SceneObject* go = MakeView("PetCreature" + std::to_string(level), Vector2(0.9f, 1.0f));
    SceneObject::Create("EdgeL", go->GetTransform())->GetTransform()->SetLocalPosition(Vector3(-0.45f, 0.5f, 0));
    SceneObject::Create("EdgeR", go->GetTransform())->GetTransform()->SetLocalPosition(Vector3(0.45f, 0.5f, 0));
    return go;
}

SceneObject* MakeMoneyBox(int level) {
    MergeData* data = MergeData::Instance();
    if (data && HasTemplate(data->GetMoneyBox(level)))
        if (MoneyBoxElement* view = MergeElementFactory::MakeMoneyBox(level)) return view->Owner();
    SceneObject* go = MakeView("PetMoneyBox" + std::to_string(level), Vector2(0.7f, 0.6f));
    auto* collider = go->AddComponent<eng::BoxCollider2D>();
    collider->SetSize(Vector2(0.7f, 0.6f));
    // The sprite's origin is at its base, so the box is raised by half its height, 0.6 / 2 = 0.3,
    // to cover it.
    collider->SetOffset(Vector2(0, 0.3f));
    return go;
}

void ReturnElement(SceneObject* element) {
    if (!element) return;
    // The component tells the two kinds apart: a view with PlayGameElement goes back through the
    // factory, anything else is destroyed directly.
    if (PlayGameElement* view = element->GetComponent<PlayGameElement>())
        MergeElementFactory::DestroyMergableElement(view, false);
    else
        eng::Destroy(element);
}

void ReadyMoneyBoxForGame(SceneObject* element) {
    if (MoneyBoxElement* box = element ? element->GetComponent<MoneyBoxElement>() : nullptr) box->SetReadyForGame();
}

void FlyCoins(const Vector3& from, const Vector3& to, Quorvin::SDK::Ads::Enums::AdFlow flow,
              const GameCurrencyType& amount, std::function<void()> afterAd, std::function<void()> onEnd) {
    if (FlyCoinsEngine* engine = FlyCoinsEngine::Instance()) {
        // The advert's result is dropped, so afterAd runs the same way for a watched and a failed
        // one.
        engine->FlyObject(FlyCoinsEngine::ObjectType::Coins, from, to, flow, amount,
                          [afterAd](bool) {
                              if (afterAd) afterAd();
                          },
                          onEnd, true, false);
        return;
    }
    // Without an engine nothing flies, so the end follows the advert part directly, in the same
    // order. The callbacks are copied because the advert may finish after this function has
    // returned.
    auto finish = [afterAd, onEnd] {
        if (afterAd) afterAd();
        if (onEnd) onEnd();
    };
    if (auto* ads = Quorvin::SDK::AdManager::Instance())
        ads->TryShowAd(flow, finish, finish, finish, finish, false);
    else
        finish();
}

}  // namespace PetjumpBoardLink
