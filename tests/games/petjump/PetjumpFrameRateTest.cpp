// One round played at 30, 60 and 120 frames a second in the shipped scene: the bars stand where
// the time since the build puts them, and the same taps at the same times end the same way.
#include <cmath>
#include <memory>
#include <vector>

#include "games/petjump/levels/PetJumpSeriesLevels.h"
#include "games/petjump/levels/PetjumpRoundData.h"
#include "platform/engine/random/Random.h"
#include "tests/games/petjump/PetjumpFixture.h"

namespace petjump_tests {
namespace {

using Kind = PetjumpObstacleType;

class PetjumpFrameRateTest : public PetjumpFixture {
protected:
    void SetUp() override {
        PetjumpFixture::SetUp();
        ASSERT_TRUE(StartApp());
        ASSERT_TRUE(OpenRound());
        series = std::make_shared<PetJumpSeriesLevels>();
    }
    /// Plain bars of one speed over the whole range, built afresh from one seed. A reused bar
    /// starts where it stopped: every bar goes back to the middle first.
    void Build(int bars, float speed) {
        for (PetjumpBar* bar : Game()->Owner()->GetComponentsInChildren<PetjumpBar>(true)) {
            eng::Vector3 p = bar->BarObject()->LocalPosition();
            p.x = 0;
            bar->BarObject()->SetLocalPosition(p);
        }
        eng::Random::InitState(11);
        Game()->StartRound(std::make_shared<PetjumpRoundData>(bars, speed, 0, 1, 0, 0, Kind::None, "series01", series));
    }
    static std::vector<float> BarXs() {
        std::vector<float> out;
        for (const auto& bar : Game()->GameBars()) out.push_back(bar->BarObject()->LocalPosition().x);
        return out;
    }
    static float BarX(int index) { return Game()->GameBars()[static_cast<size_t>(index)]->BarObject()->Position().x; }
    static float PetX() { return Player()->PlayerObject()->Position().x; }

    std::shared_ptr<PetJumpSeriesLevels> series;
};

constexpr float kRates[] = {30, 60, 120};

TEST_F(PetjumpFrameRateTest, BarsStandAtOnePlaceTenSecondsAfterTheBuildAtAnyFrameRate) {
    std::vector<std::vector<float>> at;
    for (float hz : kRates) {
        Build(8, 14);
        Step(static_cast<int>(std::lround(10 * hz)), 1 / hz);
        at.push_back(BarXs());
    }
    for (size_t row : {0u, 2u})
        for (size_t i = 0; i < at[1].size(); ++i)
            EXPECT_NEAR(at[row][i], at[1][i], 0.01f) << "bar " << i << " at " << kRates[row] << " Hz";
}

TEST_F(PetjumpFrameRateTest, TheSameTapsAtTheSameTimesEndTheRoundTheSameWayAtAnyFrameRate) {
    // At 60 Hz a tap goes out when the next bar, carried on at its speed for the jump's 0.4 s,
    // will lie under the pet, and never near the end of a leg.
    constexpr int kBars = 6;
    constexpr float kSpeed = 6;
    std::vector<double> taps;
    {
        const float dt = 1.0f / 60;
        Build(kBars, kSpeed);
        double t = 0;
        float last = BarX(0);
        while (taps.size() < static_cast<size_t>(kBars) && t < 40) {
            Step(1, dt);
            t += dt;
            const int next = Game()->CurrentBarIndex();
            if (next >= kBars) break;
            const float x = BarX(next);
            const float ahead = x + (x - last) / dt * Player()->JumpDuration;
            last = x;
            const bool middle = std::fabs(Game()->GameBars()[static_cast<size_t>(next)]->BarObject()->LocalPosition().x) < 0.15f;
            if (Player()->CanJump() && middle && std::fabs(ahead - PetX()) < 0.04f && Game()->TryJump()) {
                taps.push_back(t);
                last = BarX(Game()->CurrentBarIndex() < kBars ? Game()->CurrentBarIndex() : 0);
            }
        }
    }
    ASSERT_EQ(taps.size(), static_cast<size_t>(kBars));
    struct Outcome {
        int accepted = 0;
        int reached = 0;
        bool win = false;  // the success sequence runs
    };
    std::vector<Outcome> outcomes;
    for (float hz : kRates) {
        Build(kBars, kSpeed);
        Outcome o;
        double t = 0;
        size_t next = 0;
        while (t < taps.back() + 1.0) {
            Step(1, 1 / hz);
            t += 1 / hz;
            if (next < taps.size() && t >= taps[next] - 1e-6) o.accepted += Game()->TryJump() ? 1 : 0, ++next;
        }
        o.reached = Game()->CurrentBarIndex();
        o.win = Game()->GetState() == PetjumpGame::State::WIN_EFFECT;
        outcomes.push_back(o);
    }
    EXPECT_EQ(outcomes[1].accepted, kBars);
    EXPECT_TRUE(outcomes[1].win);
    for (size_t row : {0u, 2u}) {
        SCOPED_TRACE(kRates[row]);
        EXPECT_EQ(outcomes[row].accepted, outcomes[1].accepted);
        EXPECT_EQ(outcomes[row].reached, outcomes[1].reached);
        EXPECT_EQ(outcomes[row].win, outcomes[1].win);
    }
}

}  // namespace
}  // namespace petjump_tests
