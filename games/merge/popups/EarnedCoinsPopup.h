#pragma once
// A claim popup showing coins already earned (the fever result and the offline earnings), with
// the parts both have, found by name when first shown: "CoinsImage" (where the coins fly from),
// "Middle"/"CoinsAmount" (the amount), "BgBottom"/"RVButton". Main thread.
#include "games/merge/popups/CoinsClaimPopup.h"

namespace eng {
class Label;
class SceneObject;
class Transform;
}

class EarnedCoinsPopup : public CoinsClaimPopup {
public:
    /// Once: the parts above, state OFF.
    void Init() override;
    /// OFF when skipAnim, else CLOSING.
    void Hide(bool skipAnim);

    const GameCurrencyType& coinsEarned() const { return coinsEarned_; }
    eng::SceneObject* rvButton() const;

protected:
    /// Logs "Earned coins {0}", shows the coins and keeps them with the point they fly to.
    void ShowEarned(const GameCurrencyType& coins, const eng::Vector3& screenDestination);
    /// The screen point of "CoinsImage".
    eng::Vector3 CoinsStart() const;

    eng::Vector3 endAnimationPosition_{0, 0, 0};
    GameCurrencyType coinsEarned_;

private:
    eng::Ref<eng::Transform> coinImage_;
    eng::Ref<eng::Label> coinsText_;
    eng::Ref<eng::SceneObject> rvButton_;
};
