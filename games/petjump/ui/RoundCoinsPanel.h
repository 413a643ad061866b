#pragma once
// A "+coins" label of a round; nothing in the game shows it.
#include <functional>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class Label;
class Transform;
}  // namespace eng

class RoundCoinsPanel : public eng::GameBehaviour {
public:
    std::function<void(eng::Transform*)> OnCoinRemove;

    void Show(int coins);
    void Hide();
    void CoinRemove();

    void OnCreate() override;

private:
    eng::Ref<eng::Label> CoinsText;
    eng::Ref<eng::Transform> CoinIcon;
};
