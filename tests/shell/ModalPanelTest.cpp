/*
 * Checks that the static count of open ModalPanels follows enabling and disabling, whatever causes
 * it. The fixture subscribes to the open and close actions and records each as text together with
 * the count at that moment, so a test can compare both the order of events and the numbers.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/ui/ModalPanel.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Lifetime.h"
#include "support/EngineFixture.h"

namespace {

class ModalPanelTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The count is read inside the callback, so the recorded number shows that it changes
        // before the action is raised.
        ModalPanel::OnEnableAction().Add([this](const std::string& name) {
            events.push_back("open " + name + " " + std::to_string(ModalPanel::PanelCount()));
        });
        ModalPanel::OnDisableAction().Add([this](const std::string& name) {
            events.push_back("close " + name + " " + std::to_string(ModalPanel::PanelCount()));
        });
    }
    eng::SceneObject* Panel(const char* name, eng::Transform* parent = nullptr) {
        auto* object = eng::SceneObject::Create(name, parent);
        object->AddComponent<ModalPanel>();
        return object;
    }
    std::vector<std::string> events;
};

TEST_F(ModalPanelTest, CountFollowsOpenAndCloseAndEventsSeeTheNewCount) {
    auto* settings = Panel("Settings");
    auto* wheel = Panel("Wheel");
    EXPECT_EQ(ModalPanel::PanelCount(), 2);
    settings->SetActive(false);
    EXPECT_TRUE(ModalPanel::IsAnyActive());
    wheel->SetActive(false);
    EXPECT_FALSE(ModalPanel::IsAnyActive());
    EXPECT_EQ(events, (std::vector<std::string>{"open Settings 1", "open Wheel 2", "close Settings 1", "close Wheel 0"}));
}

TEST_F(ModalPanelTest, ParentDeactivationDisableAndDestroyCountAsCloses) {
    auto* parent = eng::SceneObject::Create("Popups");
    Panel("A", parent->GetTransform());
    auto* b = Panel("B");
    auto* c = Panel("C");
    // Starts from three open panels. Switching off the parent closes only A (2 left), disabling
    // the component closes B (1), and destroying the object closes C once the frame has run (0).
    // Reactivating the parent opens A again.
    parent->SetActive(false);
    EXPECT_EQ(ModalPanel::PanelCount(), 2);
    b->GetComponent<ModalPanel>()->SetEnabled(false);
    EXPECT_EQ(ModalPanel::PanelCount(), 1);
    eng::Destroy(c);
    Step();
    EXPECT_EQ(ModalPanel::PanelCount(), 0);
    EXPECT_EQ(events.back(), "close C 0");
    parent->SetActive(true);
    EXPECT_EQ(ModalPanel::PanelCount(), 1);
}

}  // namespace
