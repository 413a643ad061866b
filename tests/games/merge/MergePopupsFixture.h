#pragma once
// The merge fixture with the board's popups as the common-UI scene builds them (their content
// templates inside popup objects of an overlay canvas), the coin-fly effect of the common UI, a
// scripted advert network behind the advertising manager, the analytics fake (remote
// configuration initialised) and a player past onboarding.
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "content/templates/shell/FlyCoinsTemplates.h"
#include "games/common/FlyCoinsEngine.h"
#include "games/merge/MergeElementsFixture.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "support/fakes/FakeAnalytics.h"
#include "platform/services/registry/Services.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectTransform.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/ads/manager/AdManager.h"
#include "support/FakeAdNetwork.h"

namespace merge_tests {

class MergePopupsFixture : public MergeElementsFixture {
protected:
    using AdFlow = Quorvin::SDK::Ads::Enums::AdFlow;
    using AdResult = Quorvin::SDK::Ads::Enums::AdResult;
    using AdType = Quorvin::SDK::Ads::Enums::AdType;
    static constexpr const char* kToast = "Ad Not Available. Check your internet connection.";

    void SetUp() override {
        MergeElementsFixture::SetUp();
        SetRemote({});
        net = std::make_shared<testing_support::FakeAdNetwork>("Standard");
        host->standardNetwork = [n = net](bool) { return n; };
        host->Initialize();
        Quorvin::SDK::AdManager::Instance()->Init(true);
        UserData::SetTutorialState(UserData::TutorialState::DONE);
        commonUI = eng::SceneObject::Create("QmergeCommonUI");
        canvas = eng::CreateUIObject("CommonUICanvas", commonUI->GetTransform());
        canvas->AddComponent<eng::Canvas>()->SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
        content::AddFlyCoins(commonUI->GetTransform());
        fly = FlyCoinsEngine::Instance();
    }

    /// The remote values, and the analytics connection up (events reach the fake).
    void SetRemote(std::map<std::string, std::string> values) {
        MergeElementsFixture::SetRemote(std::move(values));
        EXPECT_TRUE(StepUntil([] { return Quorvin::SDK::FirebaseHelper::IsInitialized(); }, 120));
    }

    /// A popup of type P built as the common UI builds it, inactive.
    template <class P> P* MakePopup(const char* name, const char* contentTemplate) {
        eng::SceneObject* object = eng::CreateUIObject(name, canvas->GetTransform());
        auto* rt = object->GetComponent<eng::RectTransform>();
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
        EXPECT_NE(eng::Instantiate(contentTemplate, object->GetTransform()), nullptr) << contentTemplate;
        P* popup = object->AddComponent<P>();
        object->SetActive(false);
        return popup;
    }

    /// The advert of the flow: none ready (nullopt), or ready and ending with the result.
    void ScriptAdvert(AdFlow flow, std::optional<AdResult> result) {
        const AdType type = host->flowMap[flow];
        net->SetReady(type, result.has_value());
        net->autoResult = result;
    }

    eng::FakeAnalytics& Analytics() { return dynamic_cast<eng::FakeAnalytics&>(eng::Services::Analytics()); }
    /// The parameters of the last event of that name (empty when none).
    std::vector<eng::AnalyticsParameter> LastEvent(const std::string& name) {
        std::vector<eng::AnalyticsParameter> found;
        for (const auto& e : Analytics().Events())
            if (e.name == name) found = e.parameters;
        return found;
    }
    static std::string Param(const std::vector<eng::AnalyticsParameter>& params, const std::string& key) {
        for (const auto& p : params)
            if (p.name == key) {
                if (auto* s = std::get_if<std::string>(&p.value)) return *s;
                if (auto* i = std::get_if<int64_t>(&p.value)) return std::to_string(*i);
                if (auto* d = std::get_if<double>(&p.value)) return std::to_string(*d);
            }
        return "<none>";
    }
    int Count(const std::string& name) {
        int n = 0;
        for (const auto& e : Analytics().EventNames()) n += e == name;
        return n;
    }

    /// Steps until every coin flight has landed (and a little more).
    void Settle() {
        StepUntil([this] { return fly->IsFree(); }, 60 * 20);
        Step(30);
    }

    std::shared_ptr<testing_support::FakeAdNetwork> net;
    eng::SceneObject* commonUI = nullptr;
    eng::SceneObject* canvas = nullptr;
    FlyCoinsEngine* fly = nullptr;
};

}  // namespace merge_tests
