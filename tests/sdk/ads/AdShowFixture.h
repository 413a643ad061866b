#pragma once
// The policy fixture with a host that records what the show pipeline asks of it (busy panel,
// music, heavy graphics, crash-log lines, post-advert calls, banner re-fits) and a network that
// keeps every showing advert, so two adverts can show at once.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "tests/sdk/ads/AdPolicyFixture.h"

namespace admanager_tests {

class ShowHost : public PolicyHost {
public:
    std::string musicTrack = "Theme";
    std::vector<std::string> fades;
    std::vector<std::string> crashLog;
    std::vector<std::string> calls;  // "cover", "uncover", "post:<result>", "refit"
    std::function<void()> busyAction;
    int busyActionSets = 0;

    std::string CurrentMusicTrackId() const override { return musicTrack; }
    void FadeMusicTrack(std::string_view id) override { fades.emplace_back(id); }
    void SetBusyPanelButtonAction(std::function<void()> onClick) override {
        busyAction = std::move(onClick);
        ++busyActionSets;
    }
    void DisableHeavyGraphics() override { calls.push_back("cover"); }
    void EnableHeavyGraphics() override { calls.push_back("uncover"); }
    void PostAdHandler(AdType, bool, bool, AdResult result) override {
        calls.push_back("post:" + Quorvin::SDK::Ads::Enums::ToString(result));
    }
    void OnBannerViewUpdate() override { calls.push_back("refit"); }
    void SendToCrashAnalyticsLog(std::string_view message) override { crashLog.emplace_back(message); }
};

/// Keeps the callbacks of every full-screen Show; FinishAt ends any of them.
class QueueNetwork : public testing_support::FakeAdNetwork {
public:
    using FakeAdNetwork::FakeAdNetwork;
    std::deque<std::function<void(AdResult)>> pending;

    void Show(AdType type, std::function<void(AdResult)> onComplete, std::function<void()> onClick) override {
        if (type != AdType::Banner && !autoResult) {
            shows.push_back(type);
            pending.push_back(std::move(onComplete));
            (void)onClick;
            return;
        }
        FakeAdNetwork::Show(type, std::move(onComplete), std::move(onClick));
    }
    /// Ends the advert shown index-th among those still showing.
    void FinishAt(size_t index, AdResult result) {
        auto complete = std::move(pending.at(index));
        pending.erase(pending.begin() + static_cast<long>(index));
        complete(result);
    }
};

class AdShowFixture : public AdPolicyFixture {
protected:
    void SetUp() override {
        AdPolicyFixture::SetUp();
        standard = std::make_shared<QueueNetwork>("Standard");
        for (AdType t : {AdType::Rewarded, AdType::Interstitial, AdType::Banner}) standard->SetReady(t);
        queue = static_cast<QueueNetwork*>(standard.get());
    }

    /// Host and manager on the root, remote values, Init.
    void Start(std::map<std::string, std::string> values = {}) {
        eng::SceneObject* root = eng::SceneObject::Create("AppBasics");
        show = root->AddComponent<ShowHost>();
        host = show;
        host->firstRunTime = Now().AddHours(-9);
        host->standard = standard;
        host->secondary = secondary;
        host->cross = cross;
        manager = root->AddComponent<AdManager>();
        Remote(std::move(values));
        manager->Init(true);
        Settle();
    }

    /// Callbacks that record their name; Count of all gives the number of callbacks run.
    struct Calls {
        std::vector<std::string> names;
        std::function<void()> Make(const std::string& name) {
            return [this, name] { names.push_back(name); };
        }
    };

    ShowHost* show = nullptr;
    QueueNetwork* queue = nullptr;
};

}  // namespace admanager_tests
