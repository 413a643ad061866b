#pragma once
// A fresh engine with the remote-configuration and analytics fakes, a host adapter (which records
// analytics, breadcrumbs and caught errors) on an advertising manager, and makers of small merge
// contents.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "platform/engine/scene/SceneObject.h"
#include "support/fakes/FakeAnalytics.h"
#include "support/fakes/FakeRemoteConfig.h"
#include "platform/services/registry/Services.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "support/EngineFixture.h"
#include "support/FakeApplicationHelper.h"

namespace mergedata_tests {

class MergeDataFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto remoteFake = std::make_unique<eng::FakeRemoteConfig>();
        remote = remoteFake.get();
        eng::Services::InstallRemoteConfig(std::move(remoteFake));
        eng::Services::InstallAnalytics(std::make_unique<eng::FakeAnalytics>());
        host = testing_support::FakeApplicationHelper::CreateWithAdManager();
    }

    /// The remote values the getters answer from (as kept from an earlier fetch).
    void SetRemote(std::map<std::string, std::string> values) {
        remote->SetActiveValues(std::move(values));
        Quorvin::SDK::FirebaseHelper::Instance().Initialize();
    }

    /// A series of `count` creatures "<id>_00".. with eggs, a money box "Box<id>" (none when
    /// withBox is false) and the slot layout "Layout<id>".
    static std::shared_ptr<MergeSeries> Series(const std::string& id, int count, bool withBox = true) {
        auto series = std::make_shared<MergeSeries>();
        series->id = id;
        series->title = "Title " + id;
        for (int i = 0; i < count; ++i) {
            auto creature = std::make_shared<MergeCreatureInfo>();
            creature->id = id + "_" + (i < 10 ? "0" : "") + std::to_string(i);
            creature->title = creature->id;
            creature->egg->id = "Egg" + creature->id;
            series->creatureElements.push_back(creature);
        }
        series->moneyBox = std::make_shared<MergeMoneyBox>();
        if (withBox) series->moneyBox->id = "Box" + id;
        series->slot.id = "Layout" + id;
        return series;
    }

    /// A data asset with vehicles "V0".. and wings "W0"..
    static std::shared_ptr<MergeDataSO> Data(int vehicles, int wings) {
        auto data = std::make_shared<MergeDataSO>();
        for (int i = 0; i < vehicles; ++i) {
            data->vehicles.push_back(std::make_shared<MergeVehicleInfo>());
            data->vehicles.back()->id = "V" + std::to_string(i);
        }
        for (int i = 0; i < wings; ++i) {
            data->wings.push_back(std::make_shared<MergeWingsInfo>());
            data->wings.back()->id = "W" + std::to_string(i);
        }
        return data;
    }

    /// A started MergeData (Init, LateInit) over the given content.
    MergeData* Make(std::vector<std::shared_ptr<MergeSeries>> series, std::shared_ptr<MergeDataSO> data) {
        MergeData* md = eng::SceneObject::Create("MergeData")->AddComponent<MergeData>();
        md->allSeries = std::move(series);
        md->dataInstance = std::move(data);
        md->Init();
        md->LateInit();
        return md;
    }

    /// A started MergeData over the shipped content.
    MergeData* MakeShipped() {
        MergeData* md = eng::SceneObject::Create("MergeData")->AddComponent<MergeData>();
        md->Init();
        md->LateInit();
        return md;
    }

    /// Four series of 10 creatures ("S1".."S4") with 20 vehicles and 20 wings.
    MergeData* MakeFourSeries() {
        return Make({Series("S1", 10), Series("S2", 10), Series("S3", 10), Series("S4", 10)}, Data(20, 20));
    }

    /// Onboarding done and `purchases` elements bought, so the price is BuyCosts[purchases - 4].
    static void SetPurchases(int purchases) {
        UserData::SetTutorialState(UserData::TutorialState::DONE);
        UserData::SetCountBuy(purchases);
    }

    eng::FakeRemoteConfig* remote = nullptr;
    testing_support::FakeApplicationHelper* host = nullptr;
};

}  // namespace mergedata_tests
