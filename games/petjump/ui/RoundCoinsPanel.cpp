/*
 * Shows a coin gain as text with a plus sign and reports coin removal through a callback that its
 * user sets.
 */
#include "games/petjump/ui/RoundCoinsPanel.h"

#include <string>

#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/graphics/Label.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

void RoundCoinsPanel::OnCreate() {
    CoinsText = GameUtils::DeepChild<eng::Label>(GetTransform(), "CoinsText");
    CoinIcon = GameUtils::DeepChild(GetTransform(), "CoinIcon");
}

void RoundCoinsPanel::Show(int coins) {
    Owner()->SetActive(true);
    if (eng::Label* l = CoinsText.Get()) l->SetText("+" + std::to_string(coins));
}

void RoundCoinsPanel::Hide() { Owner()->SetActive(false); }

// Does nothing without a listener; the listener receives null when the icon was not found.
void RoundCoinsPanel::CoinRemove() {
    if (OnCoinRemove) OnCoinRemove(CoinIcon.Get());
}
