/*
 * Drives a CreditTextView by stepping frames and checks what it writes to its label, what value it
 * has counted to and which sounds it asks for. The fixture stands in a recorder for the audio and
 * puts the label and the view on one object. Set either jumps to an amount or starts a timed count
 * that Step then advances, so results are read after enough frames have passed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/audio/AudioManager.h"
#include "shell/ui/CreditTextView.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/graphics/Label.h"
#include "support/EngineFixture.h"

namespace {

/// Records the names it is asked to play instead of playing them.
class RecordingAudio : public AudioManager {
public:
    eng::AudioSource* Play(const std::string& name, float) override {
        played.push_back(name);
        return nullptr;
    }
    std::vector<std::string> played;
};

class CreditTextViewTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        audio = eng::SceneObject::Create("Audio")->AddComponent<RecordingAudio>();
        auto* object = eng::SceneObject::Create("Coins");
        // The label goes on first, so it is already on the object when the view is added.
        label = object->AddComponent<eng::Label>();
        view = object->AddComponent<CreditTextView>();
    }
    RecordingAudio* audio = nullptr;
    eng::Label* label = nullptr;
    CreditTextView* view = nullptr;
};

TEST_F(CreditTextViewTest, ShowsZeroUntilSet) {
    Step(3);
    EXPECT_EQ(label->Text(), "0");
    view->SetDigits(1);
    view->Set(GameCurrencyType(1500.0), true);
    EXPECT_EQ(label->Text(), "1.5K");
    EXPECT_EQ(view->curVal().Val(), 1500.0);
}

TEST_F(CreditTextViewTest, SettingTheSameTargetDoesNotRestartTheCount) {
    view->Set(GameCurrencyType(100.0), false, 0.25f, false);
    Step(6, 1.0f / 60);  // 0.1 s
    const double midway = view->curVal().Val();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 100);
    // A restart here would leave only 0.167 s of the 0.25 s count after the next ten frames, so
    // reaching exactly 100 proves that the first count went on.
    view->Set(GameCurrencyType(100.0), false, 0.25f, false);
    Step(10, 1.0f / 60);  // 0.267 s since the first Set
    EXPECT_EQ(view->curVal().Val(), 100.0);
    EXPECT_EQ(label->Text(), "100");
}

TEST_F(CreditTextViewTest, CashierPlaysOnceWhenTheAmountDrops) {
    view->Set(GameCurrencyType(500.0), true);
    view->Set(GameCurrencyType(200.0), false, 0.25f, true);
    view->Set(GameCurrencyType(200.0), false, 0.25f, true);
    Step(30);
    EXPECT_EQ(audio->played, std::vector<std::string>{"Cashier"});
    EXPECT_EQ(view->curVal().Val(), 200.0);

    audio->played.clear();
    // Both amounts are drops, so each would be a reason for the sound: the first is silenced by
    // the last argument, the second by the sfx field.
    view->Set(GameCurrencyType(100.0), false, 0.25f, false);  // sound off
    view->sfx = false;
    view->Set(GameCurrencyType(50.0), false, 0.25f, true);  // sounds not allowed
    Step(30);
    EXPECT_TRUE(audio->played.empty());
}

TEST_F(CreditTextViewTest, SlowRiseTicksEveryTickInterval) {
    view->Set(GameCurrencyType(0.0), true);
    view->Set(GameCurrencyType(900.0), false, 3.0f, false);
    // 190 frames last about 3.17 s. A third tick at 3.15 s would fit in that time, but the count
    // has ended at 3 s, so two are expected.
    Step(60 * 3 + 10, 1.0f / 60);
    // Ticks are due once the tick clock passes 0: after 1.05 s and 2.1 s.
    EXPECT_EQ(audio->played, (std::vector<std::string>{"CoinTick", "CoinTick"}));
}

TEST_F(CreditTextViewTest, SlowDropDoesNotTick) {
    view->Set(GameCurrencyType(900.0), true);
    view->Set(GameCurrencyType(0.0), false, 3.0f, false);
    Step(60 * 3 + 10, 1.0f / 60);
    EXPECT_TRUE(audio->played.empty());
    EXPECT_EQ(label->Text(), "0");
}

TEST_F(CreditTextViewTest, CountLandsExactlyOnAFractionalTarget) {
    // The interpolation from 762517.8 ends at 3103.9000000000233, one rounding step away.
    view->Set(GameCurrencyType(762517.8), true);
    view->Set(GameCurrencyType(3103.9), false, 0.25f, false);
    Step(20);
    EXPECT_TRUE(view->curVal().Equals(GameCurrencyType(3103.9)));
    // Raw doubles are compared, so the count has to finish on the target itself and not on its
    // last interpolated value.
    EXPECT_EQ(view->curVal().Val(), view->valTo().Val());
}

}  // namespace
