#pragma once
// The whole game started in the test's engine from content: a player past the gate and the
// onboarding (creature level and coins seeded), the application scene's start-up and launch flow
// up to the board, then the album opened through the navigation. Analytics go to the fake.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/BoardLayers.h"
#include "games/merge/album/MergeAlbum.h"
#include "games/merge/album/MergeAlbumManager.h"
#include "games/merge/board/MergeManager.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/render/display/Screen.h"
#include "support/fakes/FakeAnalytics.h"
#include "platform/services/registry/Services.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/consent/GateManager.h"
#include "shell/navigation/FlowManager.h"
#include "shell/navigation/TransitionPanel.h"
#include "shell/startup/AppManager.h"
#include "support/EngineFixture.h"
#include "support/InstallFake.h"

namespace merge_tests {

class AlbumHarness : public testing_support::EngineFixture {
protected:
    using GateManager = Quorvin::SDK::Components::Common::GateManager;

    void SetUp() override {
        EngineFixture::SetUp();
        analytics = testing_support::InstallFake<eng::FakeAnalytics>(&eng::Services::InstallAnalytics);
        eng::Screen::SetSize(540, 960);
        content::DefineBoardLayers();
        eng::Preferences::SetInt(GateManager::kGateApprovedKey, 1);
        eng::Preferences::SetInt(GateManager::kBirthYearKey, 1990);
        UserData::SetTutorialState(UserData::TutorialState::DONE);
    }

    /// Starts the game and steps until the board has loaded; false when it did not.
    bool StartToBoard(int creatureLevel) {
        UserData::SetCurrentLevel(GameElementType::Creature, creatureLevel);
        AppManager::Init(nullptr);
        return StepUntil(
            [] {
                MergeManager* board = MergeManager::Instance();
                return board && board->Ready() && board->Owner()->ActiveInHierarchy();
            },
            60 * 30);
    }

    /// Opens the album through the navigation and steps until it has loaded.
    bool OpenAlbum() {
        FlowManager::OpenCreaturesAlbum();
        return StepUntil(
            [] {
                MergeAlbumManager* album = MergeAlbumManager::Instance();
                TransitionPanel* panel = TransitionPanel::Instance();
                return album && album->IsScreenReady() && album->Owner()->ActiveInHierarchy() &&
                       (!panel || panel->IsOut());
            },
            60 * 30);
    }

    /// Home through the navigation; steps until the board shows again.
    bool BackHome() {
        FlowManager::BackHome(true);
        return StepUntil(
            [] {
                MergeManager* board = MergeManager::Instance();
                MergeAlbumManager* album = MergeAlbumManager::Instance();
                return board && board->Ready() && board->Owner()->ActiveInHierarchy() &&
                       !(album && album->Owner()->ActiveInHierarchy());
            },
            60 * 30);
    }

    MergeAlbumManager* Manager() const { return MergeAlbumManager::Instance(); }
    MergeAlbum* Album() const { return Manager() ? Manager()->album() : nullptr; }

    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : analytics->EventNames()) n += e == name;
        return n;
    }
    std::vector<eng::AnalyticsParameter> Last(const std::string& name) const {
        std::vector<eng::AnalyticsParameter> found;
        for (const auto& e : analytics->Events())
            if (e.name == name) found = e.parameters;
        return found;
    }
    static const eng::AnalyticsValue* Param(const std::vector<eng::AnalyticsParameter>& params, const std::string& key) {
        for (const auto& p : params)
            if (p.name == key) return &p.value;
        return nullptr;
    }

    eng::FakeAnalytics* analytics = nullptr;
};

}  // namespace merge_tests
