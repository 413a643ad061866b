/*
 * Constructs round records and does their small sums. A caller sets showIndex before CalcCoins,
 * and startTime, taken from the same real-time clock, before Ended.
 */
#include "games/petjump/levels/PetjumpRoundData.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"

using Quorvin::SDK::FirebaseHelper;

// Lists its fields by hand so that run-time state stays behind. A new authored field has to be
// added here, or copies get its initial value.
PetjumpRoundData::PetjumpRoundData(const PetjumpRoundData& data)
    : barCount(data.barCount),
      speed(data.speed),
      speedVariance(data.speedVariance),
      range(data.range),
      rangeVariance(data.rangeVariance),
      obstacleProb(data.obstacleProb),
      obstacleTypes(data.obstacleTypes),
      seriesRef(data.seriesRef),
      RoundType(data.RoundType) {}

PetjumpRoundData::PetjumpRoundData(int barCount_, float speed_, float speedVariance_, float range_,
                                   float rangeVariance_, float obstacleProb_, PetjumpObstacleType obstacleTypes_,
                                   std::string roundType, std::weak_ptr<PetJumpSeriesLevels> seriesRef_)
    : barCount(barCount_),
      speed(speed_),
      speedVariance(speedVariance_),
      range(range_),
      rangeVariance(rangeVariance_),
      obstacleProb(obstacleProb_),
      obstacleTypes(obstacleTypes_),
      seriesRef(std::move(seriesRef_)),
      RoundType(std::move(roundType)) {}

// A probability without kinds is only logged and stays as it is; the bar count is the one value
// changed.
void PetjumpRoundData::Validate() {
    if (obstacleProb > 0 && obstacleTypes == PetjumpObstacleType::None)
        eng::Log::Error("Petjumnp round contains obstacleprob without obstacle types.");
    if (barCount < 2) {
        eng::Log::Errorf("Petjump round with {} bars; it is played with 2.", barCount);
        barCount = 2;
    }
}

// showIndex counts from 1: with base 10 and add 5, the third round pays 10 + 2 x 5 = 20.
int PetjumpRoundData::CalcCoins() const {
    const int l1 = FirebaseHelper::GetInt("PetjumpBaseCoinsL1", 10);
    const int add = FirebaseHelper::GetInt("PetjumpBaseCoinsAdd", 0);
    return l1 + (showIndex - 1) * add;
}

void PetjumpRoundData::Ended() { timePlayed = static_cast<float>(eng::Time::RealtimeSinceStartup()) - startTime; }
