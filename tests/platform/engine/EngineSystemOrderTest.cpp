/*
 * Checks the order in which Engine::Step calls the hooks of its systems. Small systems write a
 * word to a shared log from each hook, and the tests compare the whole log after a step. Systems
 * come into being on their first GetSystem call, so the tests can request them out of order, or
 * from inside a running hook.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/Engine.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

// Shared by all tests here, hence the clear in SetUp.
std::vector<std::string> steps;

// Each N makes a separate type and so a separate system, whose place is kOrder.
template <int N>
class Numbered : public EngineSystem {
public:
    static constexpr int kOrder = N;
    void ProcessInput() override { steps.push_back("input" + std::to_string(N)); }
    void Animate(float) override { steps.push_back("animate" + std::to_string(N)); }
    void EndOfFrame() override { steps.push_back("end" + std::to_string(N)); }
};

// A system that brings another into being from inside a frame step.
class Creator : public EngineSystem {
public:
    static constexpr int kOrder = 2;
    void ProcessInput() override {
        steps.push_back("input2");
        // Order 1 lies before this system's 2, so its turn in the running input pass has already
        // gone by.
        Engine::Current().GetSystem<Numbered<1>>();
    }
};

// A system whose hooks all come from the system class it derives from.
class Inheriting : public Numbered<4> {};

class EngineSystemOrderTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        steps.clear();
    }
};

TEST_F(EngineSystemOrderTest, StepsRunInTheSystemsOrderNotTheOrderOfFirstUse) {
    engine->GetSystem<Numbered<9>>();
    engine->GetSystem<Numbered<3>>();
    engine->GetSystem<Numbered<5>>();
    engine->Step(0.02f);
    // One hook runs through all systems before the next hook begins.
    EXPECT_EQ(steps, (std::vector<std::string>{"input3", "input5", "input9", "animate3", "animate5", "animate9", "end3",
                                               "end5", "end9"}));
    EXPECT_EQ(engine->FindSystem<Numbered<3>>(), &engine->GetSystem<Numbered<3>>());
}

TEST_F(EngineSystemOrderTest, HooksInheritedFromABaseSystemRun) {
    engine->GetSystem<Inheriting>();
    engine->GetSystem<Numbered<3>>();
    engine->Step(0.02f);
    EXPECT_EQ(steps, (std::vector<std::string>{"input3", "input4", "animate3", "animate4", "end3", "end4"}));
}

TEST_F(EngineSystemOrderTest, ASystemCreatedDuringAStepJoinsFromTheNextStep) {
    engine->GetSystem<Creator>();
    engine->GetSystem<Numbered<9>>();
    engine->Step(0.02f);
    // The new system misses only the input pass; animate1 and end1 still run within the same
    // frame.
    EXPECT_EQ(steps, (std::vector<std::string>{"input2", "input9", "animate1", "animate9", "end1", "end9"}));
    steps.clear();
    engine->Step(0.02f);
    // Creator asks for the system again, but a single "input1" shows that the existing one is
    // reused.
    EXPECT_EQ(steps, (std::vector<std::string>{"input1", "input2", "input9", "animate1", "animate9", "end1", "end9"}));
}

}  // namespace
