/*
 * Builds the campaign catalogue and picks creatives from it. Instance constructs it on first use:
 * the constructor checks that every campaign has a table row, then loads creatives for all but the
 * host app's own. The creative getters look up that store and let a remote list decide which image
 * or clip to return. The instance, the table and the playable records live in run state, and the
 * table has to be changed before the first Instance call, because the constructor reads its
 * package ids and codes then.
 */
#include "sdk/ads/crosspromo/CrossPromoCampaigns.h"

#include <algorithm>

#include "platform/engine/text/Format.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/utilities/data/GameUtilsRandom.h"
#include "platform/engine/core/RunState.h"

namespace Quorvin::SDK::Ads {
namespace {

std::map<CrossCampaign, CrossPromoCampaigns::CampaignInfo> DefaultTable() {
    using C = CrossCampaign;
    // Needs a row for each campaign that AllCampaigns returns, or the constructor throws.
    return {
        {C::Rurazu, CrossPromoCampaigns::NormalizeCrossPromoInfo("com.quorvin.rurazu", "1571000101", "blq")},
        {C::Tarvel, CrossPromoCampaigns::NormalizeCrossPromoInfo("com.quorvin.tarvel", "1571000102", "tvz")},
        {C::Murvale, CrossPromoCampaigns::NormalizeCrossPromoInfo("com.quorvin.murvale", "1571000103", "mvk")},
        {C::Pelto, CrossPromoCampaigns::NormalizeCrossPromoInfo("com.quorvin.pelto", "1571000104", "pqq")},
        {C::PeltoPet, CrossPromoCampaigns::NormalizeCrossPromoInfo("com.quorvin.peltopet", "1571000105", "ppk")},
        {C::ZibbyMerge, CrossPromoCampaigns::NormalizeCrossPromoInfo("com.quorvin.zibbymerge", "1571000106", "zyq")},
    };
}

// Can be null, so the result is tested before use.
ApplicationHelperBase* Host() { return AdManager::Helper(); }

}  // namespace
CrossPromoCampaigns::Statics& CrossPromoCampaigns::S() { return eng::RunState<Statics>(); }


CrossPromoCampaigns& CrossPromoCampaigns::Instance() {
    // The pointer is set only after the constructor returns, so one that throws leaves it empty.
    // The constructor is private, which rules out make_unique here.
    if (!S().instance_) S().instance_.reset(new CrossPromoCampaigns());
    return *S().instance_;
}

std::map<CrossCampaign, CrossPromoCampaigns::CampaignInfo>& CrossPromoCampaigns::CrossCampaignInfo() {
    // Filled in on first access and handed out by reference, so a caller's edits stay in force for
    // the rest of the run.
    if (!S().campaignInfo) S().campaignInfo = DefaultTable();
    return *S().campaignInfo;
}

CrossPromoCampaigns::CampaignInfo CrossPromoCampaigns::NormalizeCrossPromoInfo(std::string androidId,
                                                                                std::string iosID,
                                                                                std::string campShortName) {
    return {std::move(androidId), std::move(iosID), std::move(campShortName)};
}

std::map<std::string, PlayableData>& CrossPromoCampaigns::PlayablesDict() {
    return S().playables;
}

std::vector<CrossCampaign> CrossPromoCampaigns::AllCampaigns() {
    std::vector<CrossCampaign> all;
    // Relies on the enum values running without gaps from Rurazu to ZibbyMerge, 1 to 6. A member
    // added after ZibbyMerge is skipped until the bound moves, and a gap would yield a number
    // without a table row, which makes the constructor throw.
    for (int v = static_cast<int>(CrossCampaign::Rurazu); v <= static_cast<int>(CrossCampaign::ZibbyMerge); ++v)
        all.push_back(static_cast<CrossCampaign>(v));
    return all;
}

CrossPromoCampaigns::CrossPromoCampaigns() {
    const auto& table = CrossCampaignInfo();
    // All rows are checked before any creative is loaded, so a missing one fails before playable
    // records can change, and the at() call in the second loop cannot throw. This map also takes
    // in the host app's own code, although its creatives are left out below.
    for (CrossCampaign campaign : AllCampaigns()) {
        auto row = table.find(campaign);
        if (row == table.end())
            throw InvalidOperationException(eng::Format(
                "Missing CrossCampaignInfo for CrossCampaign {0}. see instructions in README file", ToString(campaign)));
        packageToShortCampaignName_[row->second.packageId] = row->second.code;
    }
    const std::string ownPackage = Host() ? Host()->PackageName() : std::string();
    // A failed build adds no playable record, so the next attempt reports the same error.
    const std::map<std::string, PlayableData> recordsBefore = PlayablesDict();
    try {
        for (CrossCampaign campaign : AllCampaigns())
            if (table.at(campaign).packageId != ownPackage)
                crossCampaignsCreatives_.emplace(campaign, CampaignCreatives(campaign));
    } catch (...) {
        PlayablesDict() = recordsBefore;
        throw;
    }
}

// Null for None and for the host app's own campaign. The getters and the IsCampaignHas checks
// below rely on that to answer none or false without touching any creatives.
const CampaignCreatives* CrossPromoCampaigns::Creatives(CrossCampaign campaign) const {
    auto it = crossCampaignsCreatives_.find(campaign);
    return it == crossCampaignsCreatives_.end() ? nullptr : &it->second;
}

// The suffix passed on is part of the remote key, so each kind of creative has its own list: for
// Rurazu the images are drawn from CrossPromoRurazuCreatives and the banners from
// CrossPromoRurazuBannerCreatives.
std::shared_ptr<eng::Sprite> CrossPromoCampaigns::GetInterstitialCreative(CrossCampaign campaign) {
    const CampaignCreatives* c = Creatives(campaign);
    return c ? GetSpriteCreative(campaign, "Creatives", c->Images) : nullptr;
}

std::shared_ptr<eng::Sprite> CrossPromoCampaigns::GetIconCreative(CrossCampaign campaign) {
    const CampaignCreatives* c = Creatives(campaign);
    return c ? GetSpriteCreative(campaign, "IconCreatives", c->Icons) : nullptr;
}

std::shared_ptr<eng::Sprite> CrossPromoCampaigns::GetBannerCreative(CrossCampaign campaign) {
    const CampaignCreatives* c = Creatives(campaign);
    return c ? GetSpriteCreative(campaign, "BannerCreatives", c->Banners) : nullptr;
}

std::shared_ptr<eng::VideoClip> CrossPromoCampaigns::GetVideoCreative(CrossCampaign campaign) {
    const CampaignCreatives* c = Creatives(campaign);
    return c ? GetCreative(campaign, "VideoCreatives", c->Videos) : nullptr;
}

// Returns a position in the array, not a creative id. With creatives of ids 3 and 5, a drawn 5
// gives position 1, while a drawn 0 matches neither and gives position 0. Only an empty array
// gives -1, so the fallback to 0 is a valid position.
int CrossPromoCampaigns::ChooseCreativeIndex(CrossCampaign campaign, std::string_view suffix,
                                             const std::vector<const eng::Asset*>& creatives) {
    if (creatives.empty()) return -1;
    // Declared outside the try so that the error message can show the list that was read. It is
    // still empty when the read itself failed.
    std::string csv;
    try {
        csv = FirebaseHelper::GetString(eng::Format("CrossPromo{0}{1}", ToString(campaign), suffix), "0,1");
        const int id = Utilities::GameUtils::GetRandomIntFromCSV(csv);
        for (size_t i = 0; i < creatives.size(); ++i)
            if (CampaignCreatives::GetCreativeId(*creatives[i]) == id) return static_cast<int>(i);
        return 0;
    } catch (const std::exception& e) {
        const std::string message =
            eng::Format("Error in CrossPromoIAds.LoadSprite: suffix: {0}, index: {1}, conf: '{2}', textures: {3}",
                        suffix, 0, csv, creatives.size());
        if (ApplicationHelperBase* host = Host()) host->SendToCrashAnalyticsLog(message);
        eng::Log::Warning(message);
        if (ApplicationHelperBase* host = Host())
            host->LogException("Unable to load Cross Promo image (" + std::string(e.what()) + ")", e, nullptr);
        return 0;
    }
}

std::shared_ptr<eng::Sprite> CrossPromoCampaigns::GetSpriteCreative(
    CrossCampaign campaign, std::string_view suffix, const std::vector<std::shared_ptr<eng::Sprite>>& textures) {
    std::shared_ptr<eng::Sprite> texture = GetCreative(campaign, suffix, textures);
    if (!texture) return nullptr;
    // Each call makes a new sprite. It must keep the texture's name, because CrossPromoBanner
    // builds the reported creative id from it.
    auto sprite = eng::Sprite::Create(texture->name, texture->Size(), eng::Sprite::kDefaultPixelsPerUnit,
                                      eng::Vector2(0.0f, 0.0f));
    return sprite;
}

bool CrossPromoCampaigns::IsCampaignHasVideos(CrossCampaign campaign) const {
    const CampaignCreatives* c = Creatives(campaign);
    return c && CampaignCreatives::IsCampaignHasResources(c->Videos);
}

bool CrossPromoCampaigns::IsCampaignHasImages(CrossCampaign campaign) const {
    const CampaignCreatives* c = Creatives(campaign);
    return c && CampaignCreatives::IsCampaignHasResources(c->Images);
}

bool CrossPromoCampaigns::IsCampaignHasBanners(CrossCampaign campaign) const {
    const CampaignCreatives* c = Creatives(campaign);
    return c && CampaignCreatives::IsCampaignHasResources(c->Banners);
}

std::string CrossPromoCampaigns::CreateCreativeIdString(std::string_view prefix, std::string_view suffix) {
    std::string id = std::string(prefix) + "-" + std::string(suffix);
    // Runs over the joined text, so spaces in the prefix are replaced too: b and Sea View 2 become
    // b-Sea-View-2.
    std::replace(id.begin(), id.end(), ' ', '-');
    return id;
}

std::optional<PlayableData> CrossPromoCampaigns::TryReadJson(const std::string& campaign, const std::string& vidName) {
    auto text = eng::Resources::Load<eng::TextAsset>("CrossPromotion\\" + campaign + "\\Jsons\\" + vidName);
    if (!text) return std::nullopt;
    return PlayableData::FromJson(text->text);
}

// The pointer leads into the run's map. Adding records leaves it valid, but ResetForTests or the
// rollback of a failed build invalidates it, so it should not be kept.
const PlayableData* CrossPromoCampaigns::TryGetPlayableData(const std::string& name) {
    auto it = PlayablesDict().find(name);
    return it == PlayablesDict().end() ? nullptr : &it->second;
}

std::set<std::string> CrossPromoCampaigns::GetAllPackageNames() {
    std::set<std::string> names;
    // Includes the host app's own package if the table lists it; rows sharing a package id count
    // once.
    for (const auto& [campaign, row] : CrossCampaignInfo()) names.insert(row.packageId);
    return names;
}

void CrossPromoCampaigns::ResetForTests() {
    // Destroys the catalogue, so references from Instance and pointers from Creatives must not be
    // used afterwards. The next Instance call builds again from the restored table.
    S().instance_.reset();
    PlayablesDict().clear();
    CrossCampaignInfo() = DefaultTable();
}

}  // namespace Quorvin::SDK::Ads
