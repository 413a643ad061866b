#pragma once
// The header's sack counter of caught money boxes. A total given while a box is still flying
// waits (pendingVal) until a flight arrives.
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class ParticleSystem;
class Transform;
}  // namespace eng
class CreditTextView;

class GameBoxesPanel : public eng::GameBehaviour {
public:
    float oneCoinFlyDuration = 0.5f;

    void Show();
    void Hide();
    /// val = 0; the label shows 0 at once.
    void Reset();
    /// With wait only keeps the number for the next arrival; otherwise shows it (0.25 s count
    /// with sound) and plays the sack effect when it changed.
    void Set(int coins, bool wait);
    /// A box reached the sack: the effect, then the waiting number when it is higher.
    void AfterCoinFly();

    int Val() const { return val; }
    int PendingVal() const { return pendingVal; }

    void OnCreate() override;

private:
    void Wire();
    void PlayEffect();

    eng::Ref<CreditTextView> BoxesText;
    eng::Ref<eng::ParticleSystem> BoxesEffect;
    eng::Ref<eng::Transform> BoxIcon;
    int val = 0;
    int pendingVal = 0;
};
