/*
 * Builds the store link of a campaign and opens it, or reports an impression or click to the
 * attribution service. OpenLink goes through OpenCrossLink, which fetches the link with GetLink
 * and offers it to RegisterCrossAdAppsflyerAction; a link without the attribution prefix is opened
 * in the browser instead. GetLink prefers the remote-config value over a default assembled from
 * the campaign table. The default's field order and the parsing by colons in
 * RegisterCrossAdAppsflyerAction depend on each other and must change together.
 */
#include <vector>

#include "platform/engine/text/Format.h"
#include "platform/engine/core/Log.h"
#include "platform/services/registry/Services.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/ads/crosspromo/CrossPromoCampaigns.h"
#include "sdk/ads/crosspromo/CrossPromoCarousel.h"
#include "sdk/foundation/components/Exceptions.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/tracking/TrackingManager.h"
#include "platform/engine/text/Text.h"

namespace Quorvin::SDK::Ads {
namespace {


// Keeps empty pieces, so positions stay stable: "a::b" gives "a", an empty piece and "b". Text
// without a colon comes back as a single piece.
std::vector<std::string> SplitAtColons(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t colon = text.find(':', start);
        pieces.push_back(text.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) return pieces;
        start = colon + 1;
    }
}

}  // namespace

// The default is an argument and is therefore built on every call, even when remote config has its
// own link. A campaign missing from the table, or a package without a short name, throws here
// either way.
std::string CrossPromoCampaigns::GetLink(CrossCampaign campaign) {
    return eng::Text::Trim(FirebaseHelper::GetString(eng::Format("CrossLink{0}", ToString(campaign)), GetLinkDefault(campaign)));
}

std::string CrossPromoCampaigns::GetLinkDefault(CrossCampaign campaign) {
    const CampaignInfo& row = CrossCampaignInfo().at(campaign);
    return std::string(kAttributionLinkPrefix) + row.storeId + ":" + row.packageId + ":" +
           GetCrossPromoDefaultCampaignName(campaign);
}

std::string CrossPromoCampaigns::CodeOfPackage(const std::string& packageId) const {
    auto it = packageToShortCampaignName_.find(packageId);
    if (it == packageToShortCampaignName_.end())
        throw InvalidOperationException("Package " + packageId + " is not in the cross-promotion campaign table");
    return it->second;
}

// With the short names "ab" for the running app and "cd" for the target, the result is
// "cross-ab2cd".
std::string CrossPromoCampaigns::GetCrossPromoDefaultCampaignName(CrossCampaign target) {
    ApplicationHelperBase* host = AdManager::Helper();
    const std::string own = CodeOfPackage(host ? host->PackageName() : std::string());
    return "cross-" + own + "2" + CodeOfPackage(CrossCampaignInfo().at(target).packageId);
}

// The result says whether the link has the attribution prefix, not whether the report succeeded. A
// failure is caught and logged and still returns true, which keeps OpenCrossLink from treating the
// link as a web address.
bool CrossPromoCampaigns::RegisterCrossAdAppsflyerAction(const std::string& link, CrossAdAction action,
                                                         const std::string& imageID, const std::string& videoID,
                                                         const std::string& campaignSuffix) {
    if (link.rfind(kAttributionLinkPrefix, 0) != 0) return false;
    // Three extra colons guarantee at least four pieces, so indexes 2 and 3 exist even for a
    // cut-off link, and a missing field reads as empty. The indexes count from the start of the
    // link, so colons inside the prefix shift them too.
    const std::vector<std::string> pieces = SplitAtColons(link + ":::");
    const std::string appId = pieces[2];
    std::string campaign = pieces[3];
    if (!campaignSuffix.empty()) campaign += "-" + campaignSuffix;
    const eng::AttributionValues parameters{{kAdParameter, imageID}, {kAdSetParameter, videoID}};
    eng::Log::Info(eng::Format("RegisterCrossAdAppsflyerAction: action={0}, app={1}, campaign={2}, image={3}, video={4}",
                               ToString(action), appId, campaign, imageID, videoID));
    try {
        if (action == CrossAdAction::Click) {
            // The store redirect runs on the attribution tracker's object.
            if (!Tracking::TrackingManager::Instance())
                throw NullReferenceException("There is no TrackingManager to run the store redirect on");
            eng::Services::Attribution().AttributeAndOpenStore(appId, campaign, parameters);
        } else {
            eng::Services::Attribution().RecordCrossPromoteImpression(appId, campaign, parameters);
        }
    } catch (const std::exception& e) {
        if (ApplicationHelperBase* host = AdManager::Helper())
            host->LogException(eng::Format("Error in {0} ({1})", "RegisterCrossAdAppsflyerAction", ToString(action)),
                               e, nullptr);
    }
    return true;
}

void CrossPromoCampaigns::OpenCrossLink(CrossCampaign crossCampaign, const std::string& campaignSuffix,
                                        const std::string& adGroupID, const std::string& imageID,
                                        const std::string& videoID) {
    ApplicationHelperBase* host = AdManager::Helper();
    if (host) host->SendToCrashAnalyticsLog(eng::Format("Opening {0} link", ToString(crossCampaign)));
    const std::string link = GetLink(crossCampaign);
    // An empty link ends the call without a message or event; GetAvailableCampaigns uses the same
    // test to leave such campaigns out.
    if (link.empty()) return;
    if (eng::Services::Device().Reachability() == eng::InternetReachability::NotReachable) {
        if (host) host->ShowNotificationNoInternet();
        return;
    }
    if (!RegisterCrossAdAppsflyerAction(link, CrossAdAction::Click, imageID, videoID, campaignSuffix)) {
        // Checked only once the attribution prefix has been ruled out, and before the browser is
        // used, so a retired link never reaches it.
        if (link.rfind(kRetiredLinkPrefix, 0) == 0)
            throw InvalidOperationException("The API of the retired attribution service is no longer supported: " + link);
        // A plain address gets its query started when it has none yet.
        std::string url = link + (link.find('?') == std::string::npos ? "?" : "&") + "campaign=" + campaignSuffix;
        // The campaign parameter is present even with an empty suffix, while these three appear
        // only when set. OpenLink passes "0" as the ad group, so its web links carry adgroup=0.
        if (!adGroupID.empty()) url += "&adgroup=" + adGroupID;
        if (!imageID.empty()) url += "&image=" + imageID;
        if (!videoID.empty()) url += "&video=" + videoID;
        eng::Log::Info("Opening cross link: " + url);
        eng::Services::Browser().OpenURL(url);
    }
    // Reached after a browser open or an attribution click, including one whose error was caught;
    // the early returns for an empty link or no connection skip it.
    if (host) host->SendAnalyticsEvent(eng::Format("Open{0}Link", ToString(crossCampaign)), {});
}

// CrossAdClicked records the tap itself: it is sent even if OpenCrossLink returned early for want
// of a link or connection, but not if that call throws.
void CrossPromoCampaigns::OpenLink(CrossCampaign campaign, const std::string& imageID, const std::string& videoID) {
    OpenCrossLink(campaign, interstitialCampaignSuffix_, "0", imageID, videoID);
    if (ApplicationHelperBase* host = AdManager::Helper()) {
        // The flag belongs to the carousel's latest show, so AdFormat tells whether that show had
        // a video, not which page was tapped.
        const bool video = Components::CrossPromoCarousel::IsLastVideo();
        host->SendAnalyticsEvent("CrossAdClicked", {{"App", ToString(campaign)},
                                                    {"ImageId", imageID},
                                                    {"VideoId", videoID},
                                                    {"AdFormat", std::string(video ? "Video" : "Image")}});
    }
}

}  // namespace Quorvin::SDK::Ads
