/*
 * Decides which campaigns can be promoted at the moment and which one leads the next ad.
 * GetAvailableCampaigns filters the catalogue, ChooseCampaign draws one of the survivors at random
 * by remote-config weight, and ChooseMainCampaignAndSort puts that winner, or a campaign forced
 * beforehand, in front of the rest. The filter reads mtrOnlyCampaigns_, so ChooseCampaign refills
 * that set before it filters. A forced campaign travels through currentCampaign_ and
 * interstitialCampaignSuffix_, and the force is used up by one call.
 */
#include <algorithm>

#include "platform/engine/text/Format.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/random/Random.h"
#include "platform/services/registry/Services.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/ads/crosspromo/CrossPromoCampaigns.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "platform/engine/text/Text.h"

namespace Quorvin::SDK::Ads {
namespace {


// Without a helper from AdManager the answer is false, so the campaigns in mtrOnlyCampaigns_ stay
// hidden.
bool IsSenior() {
    ApplicationHelperBase* host = AdManager::Helper();
    return host && host->IsSenior();
}

bool Contains(const std::vector<CrossCampaign>& list, CrossCampaign campaign) {
    return std::find(list.begin(), list.end(), campaign) != list.end();
}

}  // namespace

std::vector<CrossCampaign> CrossPromoCampaigns::GetAvailableCampaigns(bool isBanner) {
    const bool showAfterClick = FirebaseHelper::GetBool("CrossPromoShowAfterClick", true);
    std::vector<CrossCampaign> available;
    for (CrossCampaign campaign : AllCampaigns()) {
        if (!(isBanner ? IsCampaignHasBanners(campaign) : IsCampaignHasImages(campaign))) continue;
        if (GetLink(campaign).empty()) continue;
        // With the flag at its default of true, clicked campaigns stay in. With it off, the mere
        // presence of the key drops the campaign, whatever value is stored.
        if (!showAfterClick && eng::Preferences::HasKey(eng::Format("CrossPromo{0}Clicked", ToString(campaign))))
            continue;
        if (mtrOnlyCampaigns_.contains(campaign) && !IsSenior()) continue;
        available.push_back(campaign);
    }
    return available;
}

// For "A, B" (size 4) the first piece ends at 1 and start becomes 2; the second runs to the end,
// is trimmed to "B", and start becomes 5, which ends the loop. An unknown name is logged and the
// remaining names are still read.
void CrossPromoCampaigns::UpdateMatureCampaigns() {
    mtrOnlyCampaigns_.clear();
    const std::string list = FirebaseHelper::GetString("CrossPromoMtrOnlyCampaigns", "");
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        const std::string piece = eng::Text::Trim(std::string_view(list).substr(start, comma - start));
        start = comma + 1;
        if (piece.empty()) continue;
        CrossCampaign campaign = CrossCampaign::None;
        if (TryParseCrossCampaign(piece, true, campaign))
            mtrOnlyCampaigns_.insert(campaign);
        else
            eng::Log::Error("Error parsing CrossPromoMtrOnlyCampaign: '" + piece + "'");
    }
}

// Weights of 1, 0 and 3 give running totals of 1, 1 and 4: a draw of 2.5 picks the third campaign,
// a draw of 1 the first. None comes back when no campaign has a positive weight.
CrossCampaign CrossPromoCampaigns::ChooseCampaign(bool isIcon) {
    UpdateMatureCampaigns();
    // In mode 1 an installed campaign gets no weight but is still listed by GetAvailableCampaigns,
    // so it can follow the main campaign in the sorted list.
    const int mode = FirebaseHelper::GetInt("CrossPromoBlockInstalledMode", 1);
    const bool adult = IsSenior();

    struct Weighted {
        CrossCampaign campaign;
        float weight;
        float cumulative;
    };
    std::vector<Weighted> weights;
    float total = 0.0f;
    for (CrossCampaign campaign : GetAvailableCampaigns(false)) {
        float weight = 0.0f;
        if (!adult && mtrOnlyCampaigns_.contains(campaign))
            weight = 0.0f;
        else if (mode == 1 && (campaign == CrossCampaign::None || IsPackageInstalledAndroid(campaign)))
            weight = 0.0f;
        else
            weight = std::max(0.0f, FirebaseHelper::GetFloat(eng::Format("CrossPromo{0}Ratio", ToString(campaign)), 1.0f));
        total += weight;
        weights.push_back({campaign, weight, total});
    }
    if (total == 0.0f) return CrossCampaign::None;

    const float r = eng::Random::Range(0.0f, total);
    CrossCampaign result = CrossCampaign::None;
    // The running total of the last positive entry equals total, so a draw at the very top of the
    // range still finds a campaign.
    for (const Weighted& w : weights) {
        // A draw of exactly 0 must not pick a campaign that weighs nothing.
        if (w.weight > 0.0f && w.cumulative >= r) {
            result = w.campaign;
            break;
        }
    }
    if (isIcon) return result;
    const std::vector<CrossCampaign> available = GetAvailableCampaigns(false);
    if (Contains(available, result)) return result;
    if (!available.empty()) return available.front();
    eng::Log::Error(eng::Format("No available campaigns. Using campaign {0}", ToString(result)));
    return result;
}

std::vector<CrossCampaign> CrossPromoCampaigns::ChooseMainCampaignAndSort() {
    std::vector<CrossCampaign> list;
    // A forced campaign skips both the draw and the filters and keeps the suffix set with it. A
    // drawn one clears the suffix, because OpenLink would otherwise attach the old one to its
    // link.
    if (interstitialCampaignForced_) {
        list.push_back(currentCampaign_);
        interstitialCampaignForced_ = false;
    } else {
        const CrossCampaign main = ChooseCampaign(false);
        if (main == CrossCampaign::None) return {};
        list.push_back(main);
        currentCampaign_ = main;
        interstitialCampaignSuffix_.clear();
    }
    for (CrossCampaign campaign : GetAvailableCampaigns(false))
        if (!Contains(list, campaign)) list.push_back(campaign);
    return list;
}

void CrossPromoCampaigns::ForceInterstitialCampaign(CrossCampaign campaign, std::string campaignSuffix) {
    interstitialCampaignSuffix_ = std::move(campaignSuffix);
    currentCampaign_ = campaign;
    interstitialCampaignForced_ = true;
}

bool CrossPromoCampaigns::IsPackageInstalledAndroid(CrossCampaign campaign) {
    auto row = CrossCampaignInfo().find(campaign);
    // A campaign without a table row counts as not installed and so keeps its weight in the draw.
    if (row == CrossCampaignInfo().end()) return false;
    return eng::Services::Device().IsPackageInstalled(row->second.packageId);
}

bool CrossPromoCampaigns::IsCampaignRelevant(CrossCampaign campaign) {
    return campaign != CrossCampaign::None && !IsAppInstalled(campaign);
}

std::string CrossPromoCampaigns::GetCampaignButtonText(CrossCampaign campaign) {
    return FirebaseHelper::GetString(eng::Format("CrossPromo{0}ButtonText", ToString(campaign)), "DOWNLOAD NOW");
}

int CrossPromoCampaigns::GetButtonBackgroundIndex(CrossCampaign campaign, int buttonCount) {
    const int index = FirebaseHelper::GetInt(eng::Format("CrossPromo{0}ButtonColor", ToString(campaign)), 2);
    // With three buttons, 0 to 2 are kept while 5 or -1 becomes 0. A count of zero also gives 0,
    // so a caller must check that it has a button before indexing.
    return index >= 0 && index < buttonCount ? index : 0;
}

}  // namespace Quorvin::SDK::Ads
