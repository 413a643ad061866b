/*
 * Checks the toast panel that InAppMessage drives through static calls on one shared instance. The
 * fixture instantiates the panel template and runs Init, which registers the panel and hides it. A
 * test then calls Show or ShowRichText and reads the label, image and animator, stepping frames
 * where the animation has to run out and hide the panel.
 */
#include <memory>

#include <gtest/gtest.h>

#include "shell/ui/InAppMessage.h"
#include "content/templates/shell/ShellPanels.h"
#include "platform/anim/Animator.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "support/EngineFixture.h"

namespace {

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

class InAppMessageTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root = eng::Instantiate(content::kInAppMessageTemplate);
        ASSERT_NE(root, nullptr);
        root->GetComponent<InAppMessage>()->Init();
        // Init has just deactivated the panel, so the search must include inactive children.
        label = root->GetComponentInChildren<eng::Label>(true);
        image = GameUtils::DeepChild<eng::Image>(root, "Image");
    }
    eng::SceneObject* root = nullptr;
    eng::Label* label = nullptr;
    eng::Image* image = nullptr;
};

TEST_F(InAppMessageTest, InitHidesThePanel) {
    EXPECT_EQ(InAppMessage::panel(), root);
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_TRUE(root->GetComponent<InAppMessage>()->IsReady());
}

TEST_F(InAppMessageTest, ShowsTextAndPlaysUntilItHidesItself) {
    InAppMessage::Show("Ad Not Available. Check your internet connection.");
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_EQ(label->Text(), "Ad Not Available. Check your internet connection.");
    EXPECT_FALSE(label->RichText());
    EXPECT_FALSE(image->Owner()->ActiveSelf());
    Step(60);  // 1 s
    InAppMessage::Show("Second");  // replaces the text without restarting the animation
    EXPECT_EQ(label->Text(), "Second");
    // 160 frames in total. Had the second message restarted the animation, only 100 frames (1.67
    // s) of it would have run by now.
    Step(60 + 40);  // 2.67 s after the first
    EXPECT_FALSE(root->ActiveSelf());
    InAppMessage::Show("Again");  // a new toast plays from the start
    Step(60);
    EXPECT_TRUE(root->ActiveSelf());
}

TEST_F(InAppMessageTest, ImageWithEmptyTextAndAnimationSpeed) {
    auto* object = eng::SceneObject::Create("Icon");
    auto* given = object->AddComponent<eng::Image>();
    auto sprite = eng::Sprite::Create("Coin", {64, 64});
    given->SetSprite(sprite);
    // A given image is enough to open the panel even with empty text; with neither, the call is
    // ignored.
    InAppMessage::Show("", false, given, 2.0f);
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_EQ(label->Text(), "");
    EXPECT_TRUE(image->Owner()->ActiveSelf());
    EXPECT_EQ(image->OverrideSprite(), sprite);
    EXPECT_FLOAT_EQ(root->GetComponent<eng::Animator>()->Speed(), 2.0f);
}

TEST_F(InAppMessageTest, NothingToShowIsIgnored) {
    InAppMessage::Show("");
    EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(InAppMessageTest, RichTextTurnsBreaksIntoLines) {
    InAppMessage::ShowRichText("Well<br>done<br>");
    // A trailing break is kept as a final newline, not trimmed.
    EXPECT_EQ(label->Text(), "Well\ndone\n");
    EXPECT_TRUE(label->RichText());
}

}  // namespace
