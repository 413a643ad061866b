/*
 * Checks the small helpers in ExtensionMethods with fixed inputs and hand-worked results. The
 * first group covers text, flags and vectors and needs no engine, so it uses plain tests. The
 * second group builds small object trees in the engine fixture and checks how layers, name
 * searches and positions behave on parents, children and inactive branches.
 */
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/ui/ExtensionMethods.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "support/EngineFixture.h"

namespace {

// Each member apart from None is one bit, so values can be combined: 5 is Head plus Tail.
enum class Part : int { None = 0, Head = 1, Body = 2, Tail = 4 };

TEST(ExtensionMethodsTest, ToHexString) {
    // The text holds two digits per channel in the order red, green, blue, alpha. For example 0.2
    // * 255 = 51, which is 33 in hex.
    struct Case {
        eng::Color color;
        const char* hex;
    } cases[] = {
        {{1, 0, 0, 1}, "FF0000FF"},
        {{0.5f, 0.5f, 0.5f, 0.5f}, "80808080"},  // 127.5 rounds to the even 128
        {{1.2f, -0.3f, 0.0f, 1}, "FF0000FF"},     // clamped
        {{0.2f, 0.4f, 0.6f, 0.8f}, "336699CC"},
    };
    for (const auto& c : cases) EXPECT_EQ(ExtensionMethods::ToHexString(c.color), c.hex) << c.hex;
    // A channel below 16 keeps its leading zero: 1 becomes "01".
    EXPECT_EQ(ExtensionMethods::ToHexString(eng::Color32(1, 171, 16, 0)), "01AB1000");
}

TEST(ExtensionMethodsTest, IsAlphaNum) {
    // Letters of any script count, so the text has to be decoded as UTF-8 and not tested byte by
    // byte. Empty text does not pass.
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {{"", false},          {"abc123", true},        {"ab c", false}, {"a_b", false},
                 {"Zoë", true},        {"Привет", true},        {"日本", true},  {"x!", false},
                 {"\xC3", false},      {"\xE2\x82\xAC", false}};  // truncated UTF-8; the euro sign
    for (const auto& c : cases) EXPECT_EQ(ExtensionMethods::IsAlphaNum(c.text), c.expected) << c.text;
}

TEST(ExtensionMethodsTest, JoinTextsAndArgumentErrors) {
    std::vector<int> numbers{1, 2, 3};
    std::vector<std::string> empty;
    EXPECT_EQ(ExtensionMethods::Join(", ", &numbers), "1, 2, 3");
    EXPECT_EQ(ExtensionMethods::Join(", ", &empty), "");
    try {
        ExtensionMethods::Join(nullptr, &numbers);
        FAIL() << "no error";
    } catch (const eng::ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "joinWith");
    }
    try {
        // The element type is spelled out because a null pointer gives the compiler nothing to
        // deduce it from. Both arguments are null, so the error also shows that the list is
        // checked before the separator.
        ExtensionMethods::Join<std::vector<int>>(nullptr, nullptr);
        FAIL() << "no error";
    } catch (const eng::ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "list");
    }
}

TEST(ExtensionMethodsTest, GetFlagsListsMembersInValueOrderWithTheZeroMember) {
    // The members are listed out of order on purpose, so the result can only be right if it is
    // sorted by value.
    const std::array<Part, 4> all{Part::Tail, Part::None, Part::Body, Part::Head};
    auto flags = ExtensionMethods::GetFlags(static_cast<Part>(5), all);
    // 5 contains the bits 1 and 4 but not 2. None has no bits to be missing, so it is part of the
    // result for every value.
    EXPECT_EQ(flags, (std::vector<Part>{Part::None, Part::Head, Part::Tail}));
    EXPECT_EQ(ExtensionMethods::GetFlags(Part::None, all), std::vector<Part>{Part::None});
}

TEST(ExtensionMethodsTest, InvertIsComponentwise) {
    eng::Vector3 v = ExtensionMethods::Invert({2, 4, -0.5f});
    EXPECT_FLOAT_EQ(v.x, 0.5f);
    EXPECT_FLOAT_EQ(v.y, 0.25f);
    EXPECT_FLOAT_EQ(v.z, -2.0f);
}

class ExtensionMethodsSceneTest : public testing_support::EngineFixture {};

TEST_F(ExtensionMethodsSceneTest, LayersOfObjectsAndTheirDescendants) {
    auto* root = eng::SceneObject::Create("Root");
    auto* child = eng::SceneObject::Create("Child", root->GetTransform());
    auto* grandchild = eng::SceneObject::Create("Grandchild", child->GetTransform());
    child->SetActive(false);
    ExtensionMethods::SetLayer(root, 5, true);
    EXPECT_EQ(root->Layer(), 5);
    EXPECT_EQ(grandchild->Layer(), 5);  // inactive branch included

    grandchild->SetLayer(3);
    ExtensionMethods::ReplaceLayer(root, 5, 8, false);
    EXPECT_EQ(root->Layer(), 8);
    EXPECT_EQ(child->Layer(), 5);  // only the object itself
    // The root is on layer 8 by now and no longer matches 5, so this call passes over it and still
    // goes on to its descendants.
    ExtensionMethods::ReplaceLayer(root, 5, 9, true);
    EXPECT_EQ(child->Layer(), 9);
    EXPECT_EQ(grandchild->Layer(), 3);  // not on layerFrom
}

TEST_F(ExtensionMethodsSceneTest, FindChildrenWithNameIsDepthFirstFromTheRoot) {
    auto* root = eng::SceneObject::Create("Dot");
    auto* a = eng::SceneObject::Create("A", root->GetTransform());
    auto* dotA = eng::SceneObject::Create("Dot", a->GetTransform());
    auto* b = eng::SceneObject::Create("Dot", root->GetTransform());
    b->SetActive(false);
    auto all = ExtensionMethods::FindChildrenWithName(root->GetTransform(), "Dot", true);
    // The search includes the starting object. The match under A comes before the second child
    // because A's branch is finished before its sibling is visited.
    EXPECT_EQ(all, (std::vector<eng::Transform*>{root->GetTransform(), dotA->GetTransform(), b->GetTransform()}));
    auto active = ExtensionMethods::FindChildrenWithName(root->GetTransform(), "Dot", false);
    EXPECT_EQ(active, (std::vector<eng::Transform*>{root->GetTransform(), dotA->GetTransform()}));
}

TEST_F(ExtensionMethodsSceneTest, PositionSettersKeepTheOtherAxes) {
    auto* parent = eng::SceneObject::Create("Parent");
    parent->GetTransform()->SetPosition({10, 0, 0});
    auto* object = eng::SceneObject::Create("Go", parent->GetTransform());
    object->GetTransform()->SetLocalPosition({1, 2, 3});
    // The parent stands at x = 10, so world x 20 becomes local x 10, which the next check but one
    // confirms. World and local setters would give the same result without this offset.
    ExtensionMethods::SetPosXY(object->GetTransform(), {20, 30});
    EXPECT_EQ(object->GetTransform()->Position(), eng::Vector3(20, 30, 3));
    ExtensionMethods::SetLocalPosZ(object->GetTransform(), -1);
    EXPECT_EQ(object->GetTransform()->LocalPosition(), eng::Vector3(10, 30, -1));
    ExtensionMethods::SetLocalPosXY(object->GetTransform(), {0, 0});
    ExtensionMethods::SetPosZ(object->GetTransform(), 4);
    // Local (0, 0) under the parent is world (10, 0), and only z was set to 4.
    EXPECT_EQ(object->GetTransform()->Position(), eng::Vector3(10, 0, 4));
}

}  // namespace
