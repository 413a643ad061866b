/*
 * Checks how a cross-promotion link is chosen, split for attribution and opened, by calling the
 * catalogue and then reading what the attribution service, browser and host recorded. A "qvattr:"
 * link goes to the attribution service, a plain address goes to the browser with parameters
 * appended, and an empty link does nothing. A remote value replaces the default link, so the order
 * of Remote and catalogue calls matters. Recordings pile up within a test, which is why the table
 * loops compare sizes before and after each row.
 */
#include <gtest/gtest.h>

#include "platform/engine/scene/SceneObject.h"
#include "sdk/ads/crosspromo/CrossPromoCarousel.h"
#include "sdk/foundation/tracking/TrackingManager.h"
#include "tests/sdk/ads/CrossPromoFixture.h"

namespace crosspromo_tests {
namespace {

using C = CrossCampaign;
using Quorvin::SDK::Ads::CrossAdAction;

class CrossPromoLinksTest : public CrossPromoFixture {
protected:
    void SetUp() override {
        CrossPromoFixture::SetUp();
        AddBasicCreatives({C::Rurazu, C::Tarvel, C::Murvale});
        eng::SceneObject::Create("Tracking")->AddComponent<Quorvin::SDK::Tracking::TrackingManager>();
    }

    // Keeps the opening order, so back() is the latest address. Callers must first know that
    // something was opened, as back() needs a non-empty list.
    std::vector<std::string> Urls() const {
        std::vector<std::string> urls;
        for (const auto& o : browser->OpenedLinks()) urls.push_back(o.url);
        return urls;
    }
};

TEST_F(CrossPromoLinksTest, DefaultLinksCarryTheCampaignTag) {
    EXPECT_EQ(Catalogue().GetCrossPromoDefaultCampaignName(C::Rurazu), "cross-zyq2blq");
    // The third colon-separated field is the app id and the fourth the campaign tag, the two parts
    // that the attribution call receives.
    EXPECT_EQ(Catalogue().GetLinkDefault(C::Murvale), "qvattr:1571000103:com.quorvin.murvale:cross-zyq2mvk");
    // Holds only while no remote link is set, so it has to come before the Remote call.
    EXPECT_EQ(Catalogue().GetLink(C::Murvale), Catalogue().GetLinkDefault(C::Murvale));
    // The spaces and the newline around the remote value are trimmed; left in, they would end up
    // in the opened address.
    Remote({{"CrossLinkMurvale", "  https://example.com/murvale \n"}});
    EXPECT_EQ(Catalogue().GetLink(C::Murvale), "https://example.com/murvale");
}

TEST_F(CrossPromoLinksTest, AttributionActionsSplitTheLink) {
    struct Row {
        const char* link;
        CrossAdAction action;
        const char* suffix;
        bool sent;
        const char* appId;
        const char* campaign;
    };
    // A suffix is joined to the tag with a hyphen, so "tag" and "banner" give "tag-banner", while
    // an empty suffix leaves the tag as it is. A link too short to hold an app id and a tag is
    // still sent, with both empty. The prefix is matched by case: "QVATTR:" is not an attribution
    // link.
    for (const Row& row : {Row{"qvattr:1:com.a:cross-zyq2blq", CrossAdAction::Impression, "", true, "com.a", "cross-zyq2blq"},
                           Row{"qvattr:1:com.a:tag", CrossAdAction::Impression, "banner", true, "com.a", "tag-banner"},
                           Row{"qvattr:1", CrossAdAction::Impression, "", true, "", ""},
                           Row{"qvattr:1:com.b:tag", CrossAdAction::Click, "x", true, "com.b", "tag-x"},
                           Row{"https://example.com", CrossAdAction::Click, "", false, "", ""},
                           Row{"QVATTR:1:com.a:tag", CrossAdAction::Impression, "", false, "", ""}}) {
        SCOPED_TRACE(row.link);
        const size_t impressions = attribution->Impressions().size();
        const size_t redirects = attribution->StoreRedirects().size();
        EXPECT_EQ(Catalogue().RegisterCrossAdAppsflyerAction(row.link, row.action, "i-01", "v-02", row.suffix), row.sent);
        // A click is recorded as a store redirect and an impression in its own list, so each row
        // reads the list that belongs to its action.
        const auto& calls = row.action == CrossAdAction::Click ? attribution->StoreRedirects() : attribution->Impressions();
        const size_t before = row.action == CrossAdAction::Click ? redirects : impressions;
        // Nothing was added for this row, so back() would show the call of an earlier one.
        if (!row.sent) {
            EXPECT_EQ(calls.size(), before);
            continue;
        }
        ASSERT_EQ(calls.size(), before + 1);
        EXPECT_EQ(calls.back().appId, row.appId);
        EXPECT_EQ(calls.back().campaign, row.campaign);
        EXPECT_EQ(calls.back().parameters, (eng::AttributionValues{{"af_ad", "i-01"}, {"af_adset", "v-02"}}));
    }
}

TEST_F(CrossPromoLinksTest, FailingAttributionCallIsReportedAndStillCounts) {
    attribution->SetFailure("backend down");
    // The result says that the link was one for attribution, not that the backend took it: the
    // failure is caught, reported to the host, and true is still returned.
    EXPECT_TRUE(Catalogue().RegisterCrossAdAppsflyerAction("qvattr:1:com.a:t", CrossAdAction::Click, "", "", ""));
    ASSERT_EQ(host->exceptions.size(), 1u);
    EXPECT_EQ(host->exceptions[0].message, "Error in RegisterCrossAdAppsflyerAction (Click)");
    EXPECT_EQ(host->exceptions[0].what, "backend down");
}

TEST_F(CrossPromoLinksTest, PlainAddressGetsItsCampaignParameters) {
    struct Row {
        const char* link;
        const char* suffix;
        const char* adGroup;
        const char* image;
        const char* video;
        const char* url;
    };
    // The first parameter is joined with "?", or with "&" when the address already has a query, as
    // "?ref=1" does. The campaign is written even when empty, while an empty ad group, image or
    // video is left out. An ad group of "0" counts as a value.
    for (const Row& row :
         {Row{"https://example.com/app", "", "", "", "", "https://example.com/app?campaign="},
          Row{"https://example.com/app?ref=1", "banner", "", "b-01", "", "https://example.com/app?ref=1&campaign=banner&image=b-01"},
          Row{"https://example.com/app", "s", "0", "i-1", "v-2", "https://example.com/app?campaign=s&adgroup=0&image=i-1&video=v-2"}}) {
        SCOPED_TRACE(row.url);
        Remote({{"CrossLinkTarvel", row.link}});
        const size_t before = browser->OpenedLinks().size();
        Catalogue().OpenCrossLink(C::Tarvel, row.suffix, row.adGroup, row.image, row.video);
        ASSERT_EQ(browser->OpenedLinks().size(), before + 1);
        EXPECT_EQ(Urls().back(), row.url);
        EXPECT_EQ(host->EventNames().back(), "OpenTarvelLink");
        EXPECT_EQ(host->crashLog.back(), "Opening Tarvel link");
    }
}

TEST_F(CrossPromoLinksTest, OpenCrossLinkPaths) {
    // Attribution link: the SDK's click opens the store, no address is opened here.
    Catalogue().OpenCrossLink(C::Rurazu, "", "0", "i-01", "");
    EXPECT_EQ(attribution->StoreRedirects().size(), 1u);
    EXPECT_TRUE(browser->OpenedLinks().empty());
    // The open event is sent for an attribution link too, although the browser was not used.
    EXPECT_EQ(host->EventNames(), (std::vector<std::string>{"OpenRurazuLink"}));

    // The retired service refuses.
    Remote({{"CrossLinkRurazu", "qvtrack:abc"}});
    EXPECT_THROW(Catalogue().OpenCrossLink(C::Rurazu, "", "0", "", ""), Quorvin::SDK::InvalidOperationException);

    // An empty link opens nothing and sends nothing.
    host->analyticsEvents.clear();
    // An empty remote value replaces the default link instead of falling back to it; with the
    // default, an OpenRurazuLink event would appear here.
    Remote({{"CrossLinkRurazu", ""}});
    Catalogue().OpenCrossLink(C::Rurazu, "", "0", "", "");
    EXPECT_TRUE(host->analyticsEvents.empty());
    EXPECT_EQ(host->noInternetNotices, 0);
}

TEST_F(CrossPromoLinksTest, OfflineTapShowsTheNoticeAndStillReportsTheClick) {
    device->SetReachability(eng::InternetReachability::NotReachable);
    Catalogue().OpenLink(C::Murvale, "i-01-Murvale-image", "");
    EXPECT_EQ(host->noInternetNotices, 1);
    EXPECT_TRUE(attribution->StoreRedirects().empty());
    EXPECT_TRUE(browser->OpenedLinks().empty());
    // The tap stops before the link is opened, so there is no OpenMurvaleLink event, only the
    // click.
    ASSERT_EQ(host->EventNames(), (std::vector<std::string>{"CrossAdClicked"}));
    const auto* clicked = host->LastEvent("CrossAdClicked");
    EXPECT_EQ(std::get<std::string>(*clicked->parameters.Find("App")), "Murvale");
    EXPECT_EQ(std::get<std::string>(*clicked->parameters.Find("ImageId")), "i-01-Murvale-image");
    EXPECT_EQ(std::get<std::string>(*clicked->parameters.Find("VideoId")), "");
    // The video id is empty, so the click is reported as one on an image.
    EXPECT_EQ(std::get<std::string>(*clicked->parameters.Find("AdFormat")), "Image");
}

TEST_F(CrossPromoLinksTest, InterstitialTapUsesTheInterstitialSuffix) {
    Catalogue().ForceInterstitialCampaign(C::Tarvel, "alt");
    // This call names no campaign: the campaign and its suffix come from the forced interstitial,
    // giving the tag "cross-zyq2tvz" plus "-alt".
    Catalogue().OpenLinkFromVideo("i-1", "v-2");
    ASSERT_EQ(attribution->StoreRedirects().size(), 1u);
    EXPECT_EQ(attribution->StoreRedirects()[0].campaign, "cross-zyq2tvz-alt");
    EXPECT_EQ(host->EventNames(), (std::vector<std::string>{"OpenTarvelLink", "CrossAdClicked"}));
}

}  // namespace
}  // namespace crosspromo_tests
