/*
 * Gives a cross-promotion test an engine with fakes and a resource tree that holds the creatives
 * it registers itself. The Add helpers build an asset, register it under the path the catalogue
 * looks for and note the path for TearDown. Remote pushes values through the real
 * remote-configuration helper, and Catalogue gives the shared instance, built on first access. The
 * usual order is therefore creatives, then Remote, then Catalogue. A derived class that overrides
 * SetUp has to call this one first.
 */
#pragma once
// Cross-promotion against its own creatives: the shipped "CrossPromotion" resources are hidden
// for the test and restored after it, the host adapter is the recording fake (package of the
// game's own campaign), and remote configuration, device, attribution and browser are fakes.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/resources/Resources.h"
#include "platform/render/assets/Sprite.h"
#include "platform/render/video/VideoClip.h"
#include "support/fakes/FakeAttribution.h"
#include "support/fakes/FakeBrowser.h"
#include "support/fakes/FakeDevice.h"
#include "support/fakes/FakeRemoteConfig.h"
#include "platform/services/registry/Services.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/ads/crosspromo/CrossPromoCampaigns.h"
#include "sdk/foundation/dispatch/MainThreadDispatcher.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "support/EngineFixture.h"
#include "support/FakeApplicationHelper.h"
#include "support/InstallFake.h"

namespace crosspromo_tests {

using Quorvin::SDK::Ads::CrossCampaign;
using Quorvin::SDK::Ads::CrossPromoCampaigns;

class CrossPromoFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The fakes go in before the dispatcher and the host are created, so that those find them
        // in place of real services.
        remote = testing_support::InstallFake<eng::FakeRemoteConfig>(eng::Services::InstallRemoteConfig);
        device = testing_support::InstallFake<eng::FakeDevice>(eng::Services::InstallDevice);
        attribution = testing_support::InstallFake<eng::FakeAttribution>(eng::Services::InstallAttribution);
        browser = testing_support::InstallFake<eng::FakeBrowser>(eng::Services::InstallBrowser);
        Quorvin::SDK::MainThreadDispatcher::Ensure();
        host = testing_support::FakeApplicationHelper::CreateWithAdManager();
        // Makes ZibbyMerge the host's own campaign, which the catalogue leaves without creatives.
        // It has to be set before the catalogue is built.
        host->packageName = "com.quorvin.zibbymerge";
        HideShippedCreatives();
    }

    void TearDown() override {
        // Registering null takes a path away. The test's own paths go first: if a test reused a
        // shipped path, doing this after the restore would remove the shipped asset again. The
        // engine is torn down last because both loops still need it.
        for (const std::string& path : added_) eng::Resources::Register(path, nullptr);
        for (auto& [path, asset] : hidden_) eng::Resources::Register(path, asset);
        EngineFixture::TearDown();
    }

    /// Remote values as fetched.
    void Remote(std::map<std::string, std::string> values) {
        remote->SetActiveValues(std::move(values));
        Quorvin::SDK::FirebaseHelper::Instance().Initialize();
        // Waiting lets background work end and the step runs what it queued for the main thread.
        // The pair is repeated because such a callback may start further work.
        for (int i = 0; i < 3; ++i) {
            eng::Services::WaitIdle();
            Step();
        }
    }

    /// A creative texture "CrossPromotion/<campaign>/<kind>/<name>".
    void AddTexture(CrossCampaign campaign, const std::string& kind, const std::string& name) {
        // The sprite carries the bare creative name, which is what tests compare to see which
        // image was chosen.
        Add(Path(campaign, kind, name), eng::Sprite::Create(name, {64, 32}));
    }
    /// A blank frame-sequence clip at 30 frames a second.
    void AddVideo(CrossCampaign campaign, const std::string& name, uint64_t frames = 90) {
        // The default of 90 frames at 30 a second makes a clip of 3 seconds; 300 frames make 10.
        auto clip = eng::VideoClip::Blank(name, 30, 64, 112, frames);
        Add(Path(campaign, "Videos", name), clip);
    }
    // The record is stored under the name of its video, which is the one link between the two. The
    // JSON is not checked here, so a test can register broken text.
    void AddPlayable(CrossCampaign campaign, const std::string& video, const std::string& json) {
        auto text = std::make_shared<eng::TextAsset>();
        text->text = json;
        Add(Path(campaign, "Jsons", video), text);
    }
    /// Images, a banner and an icon for each campaign, as a small complete set.
    void AddBasicCreatives(std::vector<CrossCampaign> campaigns) {
        for (CrossCampaign c : campaigns) {
            const std::string n = Quorvin::SDK::Ads::ToString(c);
            // Image and banner may both start with 01 because ids are compared within one kind.
            // For Tarvel the names are 01-Tarvel-image and 01-Tarvel-banner.
            AddTexture(c, "Images", "01-" + n + "-image");
            AddTexture(c, "Banners", "01-" + n + "-banner");
        }
    }

    // Builds a path such as CrossPromotion/Rurazu/Images/01-a, without a file extension, in the
    // form that HideShippedCreatives derives from files.
    static std::string Path(CrossCampaign campaign, const std::string& kind, const std::string& name) {
        return "CrossPromotion/" + Quorvin::SDK::Ads::ToString(campaign) + "/" + kind + "/" + name;
    }

    // The first call constructs the catalogue and throws when the registered creatives break a
    // rule; later calls return the same instance until it is reset.
    CrossPromoCampaigns& Catalogue() { return CrossPromoCampaigns::Instance(); }

    // Plain pointers for setting up and inspecting the fakes. The fixture does not delete them.
    eng::FakeRemoteConfig* remote = nullptr;
    eng::FakeDevice* device = nullptr;
    eng::FakeAttribution* attribution = nullptr;
    eng::FakeBrowser* browser = nullptr;
    testing_support::FakeApplicationHelper* host = nullptr;

private:
    void Add(const std::string& path, std::shared_ptr<eng::Asset> asset) {
        eng::Resources::Register(path, std::move(asset));
        added_.push_back(path);
    }

    // Every shipped file below content/data/CrossPromotion reads as missing during the test.
    void HideShippedCreatives() {
        namespace fs = std::filesystem;
        // Paths are taken relative to content/data, so they begin with CrossPromotion/ just like
        // resource paths.
        const fs::path root = fs::path(QUORVIN_SOURCE_DIR) / "content" / "data";
        std::error_code ec;
        // Without the folder there is nothing to hide. The error code keeps a missing folder from
        // throwing.
        if (!fs::is_directory(root / "CrossPromotion", ec)) return;
        for (auto& entry : fs::recursive_directory_iterator(root / "CrossPromotion", ec)) {
            if (!entry.is_regular_file()) continue;
            fs::path rel = fs::relative(entry.path(), root, ec);
            // CrossPromotion/Rurazu/Images/01-a.png becomes CrossPromotion/Rurazu/Images/01-a. The
            // generic form keeps forward slashes on Windows as well.
            rel.replace_extension();
            const std::string path = rel.generic_string();
            // The asset is loaded and kept before its path is cleared, since afterwards it could
            // not be fetched for the restore. A second file with the same stem then loads as null
            // and is skipped, so it cannot add the path twice.
            if (auto asset = eng::Resources::LoadAsset(path)) {
                hidden_.emplace_back(path, asset);
                eng::Resources::Register(path, nullptr);
            }
        }
    }

    // Paths registered by the test, to be cleared in TearDown.
    std::vector<std::string> added_;
    // Shipped assets with their paths, held here so that TearDown can register the same objects
    // again.
    std::vector<std::pair<std::string, std::shared_ptr<eng::Asset>>> hidden_;
};

}  // namespace crosspromo_tests
