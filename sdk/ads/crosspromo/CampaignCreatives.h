#pragma once
// The creatives of one cross-promotion campaign, loaded from "CrossPromotion\<campaign>\<kind>":
// interstitial images, icons and banners (textures, as sprites) and videos (frame-sequence
// clips, built from their records at the first load). Every file name carries a numeric id,
// unique within its folder ("04-create-desc" has id 4). Each array is sorted by name, letter
// case ignored first.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/resources/Resources.h"
#include "platform/render/assets/Sprite.h"
#include "platform/render/video/VideoClip.h"
#include "sdk/ads/crosspromo/CrossCampaign.h"
#include "sdk/foundation/components/Exceptions.h"

namespace Quorvin::SDK::Ads {

struct CampaignCreatives {
    using Texture = std::shared_ptr<eng::Sprite>;
    using Video = std::shared_ptr<eng::VideoClip>;

    std::vector<Texture> Images;
    std::vector<Texture> Icons;
    std::vector<Texture> Banners;
    std::vector<Video> Videos;

    /// Loads the four kinds of a campaign (images, icons, videos, banners) and adds each video's
    /// playable record to CrossPromoCampaigns::PlayablesDict. Raises FormatException for a
    /// creative without an id or with a duplicate one, InvalidOperationException "Must put
    /// Images for <campaign> campaign" when there are videos or icons but no images, and
    /// ArgumentException for two playable records under one video name.
    explicit CampaignCreatives(CrossCampaign crossCampaign);
    CampaignCreatives() = default;

    /// True when the array is not empty.
    template <class T> static bool IsCampaignHasResources(const std::vector<T>& array) { return !array.empty(); }

    /// The folder "CrossPromotion\<campaign>\<path>".
    static std::string Folder(CrossCampaign crossCampaign, std::string_view path);
    /// Every asset of the type in the campaign's folder, checked for ids and sorted by name.
    template <class T>
    static std::vector<std::shared_ptr<T>> Load(CrossCampaign crossCampaign, std::string_view path) {
        const std::string folder = Folder(crossCampaign, path);
        std::vector<std::shared_ptr<T>> creatives = eng::Resources::LoadAll<T>(folder);
        std::set<int> seen;
        for (const auto& creative : creatives) CheckId(folder, creative->name, seen);
        SortByName(creatives);
        return creatives;
    }
    /// The creative's numeric id (see GetCreativeId of a name).
    static int GetCreativeId(const eng::Asset& creative) { return GetCreativeId(creative.name); }
    /// Splits the name at "-" and "_" (empty pieces dropped) and takes, in piece order, the first
    /// run of digits at a piece's end, else at its start, that fits 32 bits. Raises
    /// FormatException "Unable to locate ID for creative <name>" when there is none.
    static int GetCreativeId(std::string_view name);
    /// Name order: the culture-aware comparison (eng::CultureCompare).
    static bool NameLess(const std::string& a, const std::string& b);

private:
    /// Video records (frame-sequence JSON) directly in the folder become clips at their paths,
    /// so videos are read when the catalogue is first used.
    static void BuildVideoClips(const std::string& folder);
    static void CheckId(const std::string& folder, const std::string& name, std::set<int>& seen);
    template <class T> static void SortByName(std::vector<std::shared_ptr<T>>& creatives) {
        std::stable_sort(creatives.begin(), creatives.end(),
                         [](const auto& a, const auto& b) { return NameLess(a->name, b->name); });
    }
};

}  // namespace Quorvin::SDK::Ads
