#pragma once
// The cross-promotion catalogue: the table of the maker's apps (package id, store id, code), the
// creatives of every campaign but the host app's own (loaded at the first access to Instance),
// the choice of creatives and campaigns, the campaign links and the attribution actions. The
// construction raises the errors of CampaignCreatives and "Missing CrossCampaignInfo for
// CrossCampaign <campaign>. see instructions in README file" for a campaign without a row; a
// failed construction leaves no instance, so the next access tries again. Main thread.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/assets/Sprite.h"
#include "platform/render/video/VideoClip.h"
#include "sdk/ads/crosspromo/CampaignCreatives.h"
#include "sdk/ads/crosspromo/CrossCampaign.h"
#include "sdk/ads/crosspromo/PlayableData.h"

namespace Quorvin::SDK::Ads {

class CrossPromoCampaigns {
public:
    /// One row of the campaign table.
    struct CampaignInfo {
        std::string packageId;
        std::string storeId;
        std::string code;
    };

    /// Links of the attribution SDK: this prefix, store id, ":", package id, ":", campaign tag.
    static constexpr const char* kAttributionLinkPrefix = "qvattr:";
    /// Links of the retired attribution service, which are refused.
    static constexpr const char* kRetiredLinkPrefix = "qvtrack:";
    /// The attribution SDK's ad and ad-set parameters of an action.
    static constexpr const char* kAdParameter = "af_ad";
    static constexpr const char* kAdSetParameter = "af_adset";
    /// Campaign suffix of the banner's attribution actions.
    static constexpr const char* kBannerCampaignSuffix = "banner";

    /// The catalogue, built at the first access.
    static CrossPromoCampaigns& Instance();
    /// The catalogue when it was built, else none (builds nothing).
    static CrossPromoCampaigns* ExistingInstance() { return S().instance_.get(); }
    /// The campaign table (tests may change it before the first access).
    static std::map<CrossCampaign, CampaignInfo>& CrossCampaignInfo();
    /// A table row.
    static CampaignInfo NormalizeCrossPromoInfo(std::string androidId, std::string iosID, std::string campShortName);
    /// Playable records by video clip name.
    static std::map<std::string, PlayableData>& PlayablesDict();
    /// Every campaign but None, in value order.
    static std::vector<CrossCampaign> AllCampaigns();

    CrossCampaign CurrentCampaign() const { return currentCampaign_; }
    void SetCurrentCampaign(CrossCampaign campaign) { currentCampaign_ = campaign; }
    const std::string& InterstitialCampaignSuffix() const { return interstitialCampaignSuffix_; }
    static std::string BannerCampaignSuffix() { return kBannerCampaignSuffix; }
    bool InterstitialCampaignForced() const { return interstitialCampaignForced_; }
    /// The creatives of a campaign, or none (the host app's own campaign has none).
    const CampaignCreatives* Creatives(CrossCampaign campaign) const;
    const std::set<CrossCampaign>& MtrOnlyCampaigns() const { return mtrOnlyCampaigns_; }

    // Creatives.
    /// A sprite over the chosen interstitial image, icon or banner, or none.
    std::shared_ptr<eng::Sprite> GetInterstitialCreative(CrossCampaign campaign);
    std::shared_ptr<eng::Sprite> GetIconCreative(CrossCampaign campaign);
    std::shared_ptr<eng::Sprite> GetBannerCreative(CrossCampaign campaign);
    /// The chosen video clip, or none.
    std::shared_ptr<eng::VideoClip> GetVideoCreative(CrossCampaign campaign);
    /// The creative whose id the remote list "CrossPromo<campaign><suffix>" (default "0,1") draws;
    /// the first one when no creative has the id or the list cannot be read (logged); none for
    /// an empty array.
    template <class T>
    std::shared_ptr<T> GetCreative(CrossCampaign campaign, std::string_view suffix,
                                   const std::vector<std::shared_ptr<T>>& creatives) {
        std::vector<const eng::Asset*> assets;
        for (const auto& c : creatives) assets.push_back(c.get());
        const int index = ChooseCreativeIndex(campaign, suffix, assets);
        return index < 0 ? nullptr : creatives[static_cast<size_t>(index)];
    }
    /// GetCreative, then a sprite over the whole texture with its pivot at the bottom-left.
    std::shared_ptr<eng::Sprite> GetSpriteCreative(CrossCampaign campaign, std::string_view suffix,
                                                   const std::vector<std::shared_ptr<eng::Sprite>>& textures);
    bool IsCampaignHasVideos(CrossCampaign campaign) const;
    bool IsCampaignHasImages(CrossCampaign campaign) const;
    bool IsCampaignHasBanners(CrossCampaign campaign) const;
    /// prefix + "-" + suffix with every space replaced by "-".
    static std::string CreateCreativeIdString(std::string_view prefix, std::string_view suffix);
    /// The record of "CrossPromotion\<campaign>\Jsons\<vidName>", or none (missing or unreadable).
    static std::optional<PlayableData> TryReadJson(const std::string& campaign, const std::string& vidName);
    /// The record stored for a video name, or none.
    static const PlayableData* TryGetPlayableData(const std::string& name);

    // Campaign choice.
    /// Campaigns with banners (isBanner) or images, a link, not hidden after a click and not
    /// adult-only for a player who is not an adult, in value order.
    std::vector<CrossCampaign> GetAvailableCampaigns(bool isBanner);
    /// Rebuilds the adult-only set from "CrossPromoMtrOnlyCampaigns" (junk entries are logged).
    void UpdateMatureCampaigns();
    /// The weighted choice of the main campaign ("CrossPromo<campaign>Ratio"); None when every
    /// weight is 0. A campaign of weight 0 is never chosen.
    CrossCampaign ChooseCampaign(bool isIcon);
    /// The main campaign (a fresh draw, or the forced one), then every other available campaign
    /// in value order; empty when there is no main campaign.
    std::vector<CrossCampaign> ChooseMainCampaignAndSort();
    /// The next interstitial choice takes this campaign and suffix.
    void ForceInterstitialCampaign(CrossCampaign campaign, std::string campaignSuffix);

    // Links and actions.
    /// Remote "CrossLink<campaign>" (default GetLinkDefault), trimmed.
    std::string GetLink(CrossCampaign campaign);
    /// The attribution link of the campaign with its default tag.
    std::string GetLinkDefault(CrossCampaign campaign);
    /// "cross-" + the host app's code + "2" + the target's code.
    std::string GetCrossPromoDefaultCampaignName(CrossCampaign target);
    /// Sends an impression or a click (with the store redirect) of an attribution link; false
    /// for any other link. A failing attribution call is reported through the host.
    bool RegisterCrossAdAppsflyerAction(const std::string& link, CrossAdAction action, const std::string& imageID,
                                        const std::string& videoID, const std::string& campaignSuffix);
    /// Opens a campaign's link: the attribution click, or the plain address with its campaign
    /// parameters; offline only the host's no-internet notice. Raises InvalidOperationException
    /// for a link of the retired attribution service.
    void OpenCrossLink(CrossCampaign crossCampaign, const std::string& campaignSuffix, const std::string& adGroupID,
                       const std::string& imageID, const std::string& videoID);
    /// A tap on an interstitial panel or a video: OpenCrossLink, then "CrossAdClicked".
    void OpenLink(CrossCampaign campaign, const std::string& imageID, const std::string& videoID);
    void OpenLinkFromVideo(const std::string& imageID, const std::string& videoId) {
        OpenLink(currentCampaign_, imageID, videoId);
    }

    // Devices.
    /// The campaign's app is installed on the device.
    bool IsPackageInstalledAndroid(CrossCampaign campaign);
    bool IsAppInstalled(CrossCampaign campaign) { return IsPackageInstalledAndroid(campaign); }
    /// Not None and not installed.
    bool IsCampaignRelevant(CrossCampaign campaign);
    /// Every package id of the table.
    static std::set<std::string> GetAllPackageNames();

    // Call-to-action button.
    /// Remote "CrossPromo<campaign>ButtonText" (default "DOWNLOAD NOW").
    std::string GetCampaignButtonText(CrossCampaign campaign);
    /// Remote "CrossPromo<campaign>ButtonColor" (default 2) when it is a valid index, else 0.
    int GetButtonBackgroundIndex(CrossCampaign campaign, int buttonCount);
    std::string GetCurrentCampaignButtonText() { return GetCampaignButtonText(currentCampaign_); }
    int GetCurrentButtonBackgroundIndex(int max) { return GetButtonBackgroundIndex(currentCampaign_, max); }

    /// Forgets the instance and the playable records and restores the table (tests).
    static void ResetForTests();

private:
    CrossPromoCampaigns();
    int ChooseCreativeIndex(CrossCampaign campaign, std::string_view suffix,
                            const std::vector<const eng::Asset*>& creatives);
    std::string CodeOfPackage(const std::string& packageId) const;

    // State of the run (see eng::RunState).
    struct Statics {
        std::unique_ptr<CrossPromoCampaigns> instance_;
        std::optional<std::map<CrossCampaign, CampaignInfo>> campaignInfo;  // the built-in table until set
        std::map<std::string, PlayableData> playables;
    };
    static Statics& S();

    CrossCampaign currentCampaign_ = CrossCampaign::None;
    std::map<CrossCampaign, CampaignCreatives> crossCampaignsCreatives_;
    bool interstitialCampaignForced_ = false;
    std::string interstitialCampaignSuffix_;
    std::set<CrossCampaign> mtrOnlyCampaigns_;
    std::map<std::string, std::string> packageToShortCampaignName_;
};

}  // namespace Quorvin::SDK::Ads
