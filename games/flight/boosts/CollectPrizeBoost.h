#pragma once
// A prize on the flight course: taken, it plays "Collect" and flies a random amount of coins or
// gems from its screen point to the HUD counter; the amount is credited when the flight of the
// sprites ends.
#include "games/flight/boosts/Boost.h"

class CollectPrizeBoost : public Boost {
public:
    enum class PrizeType { Coins = 0, Gems = 1 };
    PrizeType prize = PrizeType::Coins;

    void Collect() override;
};
