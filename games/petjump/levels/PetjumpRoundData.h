#pragma once
// One pet-jump round: the authored numbers (float32, as authored) and the run-time fields the
// manager fills before play. Regular rounds are played on a copy (the copy constructor takes
// the nine authored and naming fields only); bonus rounds on the level set's own record.
#include <functional>
#include <memory>
#include <string>

#include "games/petjump/round/PetjumpObstacleType.h"

namespace eng {
class Template;
}
class PetjumpBar;
struct PetJumpSeriesLevels;

class PetjumpRoundData {
public:
    /// Supplies the bar template of an obstacle kind for this round; false when there is none.
    using DelegateGetObstacleResource = std::function<bool(PetjumpObstacleType, std::shared_ptr<eng::Template>&)>;

    int barCount = 6;
    float speed = 1;
    float speedVariance = 0;
    float range = 1;
    float rangeVariance = 0;
    float obstacleProb = 0;
    PetjumpObstacleType obstacleTypes = PetjumpObstacleType::None;

    /// The series the round belongs to (box chance and maximum); the level set owns it.
    std::weak_ptr<PetJumpSeriesLevels> seriesRef;
    /// Nothing sets or reads it.
    std::function<bool(PetjumpBar*)> FuncBarInCurrentRound;
    DelegateGetObstacleResource FuncGetObstacleResourceForRound;
    /// "bonus" or "series" followed by the two-digit series number.
    std::string RoundType;
    int showIndex = 0;
    float startTime = 0;
    float timePlayed = 0;

    PetjumpRoundData() = default;
    /// Copies barCount, speed, speedVariance, range, rangeVariance, obstacleProb, obstacleTypes,
    /// RoundType and seriesRef; every other field keeps its initial value.
    PetjumpRoundData(const PetjumpRoundData& data);
    PetjumpRoundData& operator=(const PetjumpRoundData&) = delete;
    PetjumpRoundData(int barCount, float speed, float speedVariance, float range, float rangeVariance,
                     float obstacleProb, PetjumpObstacleType obstacleTypes, std::string roundType,
                     std::weak_ptr<PetJumpSeriesLevels> seriesRef);

    /// Logs "Petjumnp round contains obstacleprob without obstacle types." for a positive
    /// probability without kinds (such a round builds no obstacle); raises a bar count below 2
    /// to 2 with a log line.
    void Validate();
    /// Remote "PetjumpBaseCoinsL1" (10) + (showIndex - 1) x "PetjumpBaseCoinsAdd" (0).
    int CalcCoins() const;
    /// timePlayed = real seconds since start-up - startTime.
    void Ended();

    int ShowIndex() const { return showIndex; }
    void SetShowIndex(int value) { showIndex = value; }
    float TimePlayed() const { return timePlayed; }
};
