/*
 * Checks three small UI components on live engine objects. Each test builds an object, attaches
 * the component under test and compares the resulting pose, handler calls or active state.
 * Following and hovering need frames stepped before their checks, while animation events take
 * effect inside the call.
 */
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/ui/AnimationUtils.h"
#include "shell/ui/FollowTransform.h"
#include "shell/ui/HoveringCandyUI.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/time/Time.h"
#include "platform/ui/canvas/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

class UiBehavioursTest : public testing_support::EngineFixture {};

TEST_F(UiBehavioursTest, FollowKeepsItsOffsetUntilANewOneIsGiven) {
    auto* target = eng::SceneObject::Create("Plane");
    auto* follow = eng::SceneObject::Create("Camera")->AddComponent<FollowTransform>();
    // The offset is added to the target's position: (10, 0, 0) plus (0, 2, -5) gives the (10, 2,
    // -5) expected after one frame.
    follow->SetTarget(target->GetTransform(), eng::Vector3(0, 2, -5));
    target->GetTransform()->SetPosition({10, 0, 0});
    Step();
    EXPECT_EQ(follow->GetTransform()->Position(), eng::Vector3(10, 2, -5));
    auto* other = eng::SceneObject::Create("Other");
    // No offset is passed, so the first one stays in force. The new target sits at the origin,
    // which leaves the bare offset as the position.
    follow->SetTarget(other->GetTransform());
    Step();
    EXPECT_EQ(follow->GetTransform()->Position(), eng::Vector3(0, 2, -5));
    eng::Destroy(other);
    Step(2);  // a destroyed target ends the following quietly
    EXPECT_EQ(follow->GetTransform()->Position(), eng::Vector3(0, 2, -5));
}

TEST_F(UiBehavioursTest, HoveringFloatsAroundTheStartPose) {
    auto* object = eng::CreateUIObject("Candy");
    auto* rt = object->GetComponent<eng::RectTransform>();
    rt->SetAnchoredPosition({5, 100});
    object->AddComponent<HoveringCandyUI>();
    Step(30);
    // Read after stepping, so the expected wave uses the clock of the last update. At t = 0.5, for
    // example, y is about 109.6 and the x scale about 1.042.
    const float t = static_cast<float>(eng::Time::GetTime());
    EXPECT_NEAR(rt->AnchoredPosition().x, 5.0f, 1e-4f);
    EXPECT_NEAR(rt->AnchoredPosition().y, 100.0f + std::sin(t) * 20.0f, 1e-3f);
    EXPECT_NEAR(rt->LocalScale().x, 1.0f + 0.05f * std::sin(t * 2.0f), 1e-4f);
}

TEST_F(UiBehavioursTest, AnimationEventsRunHandlersAndDisable) {
    auto* object = eng::SceneObject::Create("Panel");
    auto* utils = object->AddComponent<AnimationUtils>();
    std::vector<int> ran;
    utils->eventHandlers = {[&] { ran.push_back(0); }, [&] { ran.push_back(1); }};
    eng::AnimationEvent e;
    e.functionName = "RunEventHandler";
    e.intParameter = 1;
    EXPECT_TRUE(utils->InvokeAnimationEvent(e));
    EXPECT_EQ(ran, std::vector<int>{1});
    // Two handlers are set, so 2 is the first index past the end.
    EXPECT_THROW(utils->RunEventHandler(2), std::out_of_range);
    utils->PlayAudio(7);  // no such source: nothing
    e.functionName = "Disable";
    utils->InvokeAnimationEvent(e);
    EXPECT_FALSE(object->ActiveSelf());
}

}  // namespace
