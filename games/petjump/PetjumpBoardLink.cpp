#include "games/petjump/PetjumpBoardLink.h"

#include <string>

#include "platform/engine/Lifetime.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "sdk/ads/AdManager.h"

using eng::SceneObject;
using eng::Vector2;
using eng::Vector3;

namespace PetjumpBoardLink {
namespace {

SceneObject* MakeView(const std::string& name, const Vector2& size) {
    SceneObject* go = SceneObject::Create(name);
    auto* sprite = go->AddComponent<eng::SpriteRenderer>();
    sprite->SetSprite(eng::Sprite::Create(name, Vector2(size.x * 100, size.y * 100), 100, Vector2(0.5f, 0)));
    sprite->SetSortingOrder(5);
    return go;
}

}  // namespace

SceneObject* MakeCreature(int level) {
    SceneObject* go = MakeView("PetCreature" + std::to_string(level), Vector2(0.22f, 0.22f));
    SceneObject::Create("EdgeL", go->GetTransform())->GetTransform()->SetLocalPosition(Vector3(-0.1f, 0, 0));
    SceneObject::Create("EdgeR", go->GetTransform())->GetTransform()->SetLocalPosition(Vector3(0.1f, 0, 0));
    return go;
}

SceneObject* MakeMoneyBox(int level) {
    SceneObject* go = MakeView("PetMoneyBox" + std::to_string(level), Vector2(0.4f, 0.4f));
    auto* collider = go->AddComponent<eng::BoxCollider2D>();
    collider->SetSize(Vector2(0.4f, 0.4f));
    collider->SetOffset(Vector2(0, 0.2f));
    return go;
}

void ReturnElement(SceneObject* element) {
    if (element) eng::Destroy(element);
}

void ReadyMoneyBoxForGame(SceneObject*) {}

void FlyCoins(const Vector3&, const Vector3&, Quorvin::SDK::Ads::Enums::AdFlow flow, const GameCurrencyType&,
              std::function<void()> afterAd, std::function<void()> onEnd) {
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
