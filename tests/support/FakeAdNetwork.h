#pragma once
// A scripted ad network for tests: readiness, segment and mediated source per format are public
// fields; every call is recorded, and a full-screen Show keeps its callbacks so the test decides
// when and how the advert ends (Finish), or ends it at once with autoResult.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/network/IAdNetwork.h"

namespace testing_support {

class FakeAdNetwork : public Quorvin::SDK::Ads::IAdNetwork {
public:
    explicit FakeAdNetwork(std::string name = "Fake") : name(std::move(name)) {}

    // Script.
    std::string name;
    std::map<AdType, bool> ready;
    std::map<AdType, AdSegment> segments;
    std::map<AdType, std::string> mediated;
    int bannerHeight = 0;
    /// When set, Show reports this result at once (inside the call).
    std::optional<AdResult> autoResult;

    // Records.
    std::vector<AdType> shows;
    std::vector<AdType> readyChecks;
    std::vector<AdType> loadsByDemand;
    std::vector<AdType> forcedFinishes;
    std::vector<bool> pauses;
    std::vector<bool> hides;
    int refreshes = 0;

    /// Makes the format ready (true) or not.
    FakeAdNetwork& SetReady(AdType type, bool isReady = true);
    /// Ends the last shown advert with the result; false when none is showing.
    bool Finish(AdResult result);
    /// Reports a click on the last shown advert; false when none is showing.
    bool Click();

    std::string GetName() override { return name; }
    AdSegment GetSegment(AdType type) override;
    std::string GetMediatedNetwork(AdType type) override;
    bool IsReady(AdType type) override;
    void TryLoadByDemand(AdType type) override { loadsByDemand.push_back(type); }
    void Show(AdType type, std::function<void(AdResult)> onComplete, std::function<void()> onClick) override;
    void Refresh() override { ++refreshes; }
    void Hide(bool logError) override { hides.push_back(logError); }
    void OnApplicationPause(bool isPausing) override { pauses.push_back(isPausing); }
    int BannerHeight() override { return bannerHeight; }
    void LoadBanner() override {}
    void ForceAdFinish(AdType type) override { forcedFinishes.push_back(type); }

private:
    std::function<void(AdResult)> pendingComplete_;
    std::function<void()> pendingClick_;
};

}  // namespace testing_support
