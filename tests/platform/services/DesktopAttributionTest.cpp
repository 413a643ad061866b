/*
 * Drives the desktop attribution service and checks the record it leaves: a file with one JSON
 * object per call, in call order. The first test makes six recorded calls and reads lines back by
 * index, so an added or reordered call would shift the indexes after it. The second test puts a
 * fake browser into the shared services and checks that a store redirect both opens a page and
 * writes its own line.
 */
#include "platform/services/attribution/DesktopAttribution.h"

#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "support/fakes/FakeBrowser.h"
#include "tests/platform/services/ServiceTest.h"

using eng::DesktopAttribution;
using DesktopAttributionTest = services_test::ServiceTest;

TEST_F(DesktopAttributionTest, CallsAreJsonLinesAndRevenueCarriesTheCurrency) {
    DesktopAttribution af;
    af.InitSDK("dev-key", "app-id");
    af.StartSDK();
    af.SendEvent("FirstInit", {});
    af.SetCurrencyCode("EUR");
    af.SendEvent("ad_revenue", {{"af_revenue", "0.01230"}, {"af_quantity", "1"}, {"network", "x"}});
    af.RecordCrossPromoteImpression("com.quorvin.other", "cross-zyq2mvk", {{"af_ad", "12"}});
    EXPECT_FALSE(af.IsSDKStopped());

    auto lines = Lines(DesktopAttribution::kFileName);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["call"], "InitSDK");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["call"], "StartSDK");
    auto first = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(first["name"], "FirstInit");
    EXPECT_TRUE(first["values"].empty());
    EXPECT_FALSE(first.contains("currency"));
    // ordered_json keeps members in file order; plain json would sort them, and the key check
    // below would then see af_quantity first.
    auto revenue = nlohmann::ordered_json::parse(lines[4]);
    EXPECT_EQ(revenue["currency"], "EUR");
    std::vector<std::string> keys;
    for (auto& [k, v] : revenue["values"].items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"af_revenue", "af_quantity", "network"}));
    EXPECT_EQ(revenue["values"]["af_revenue"], "0.01230");
    auto impression = nlohmann::json::parse(lines[5]);
    EXPECT_EQ(impression["app_id"], "com.quorvin.other");
    EXPECT_EQ(impression["campaign"], "cross-zyq2mvk");
}

TEST_F(DesktopAttributionTest, StoreRedirectOpensTheStorePage) {
    auto browser = std::make_unique<eng::FakeBrowser>();
    // The raw pointer is taken before the move, because ownership passes to Services while the
    // test still has to read the opened links.
    auto* fake = browser.get();
    eng::Services::InstallBrowser(std::move(browser));
    DesktopAttribution af;
    af.AttributeAndOpenStore("com.quorvin.other", "cross-abc", {});
    ASSERT_EQ(fake->OpenedLinks().size(), 1u);
    EXPECT_EQ(fake->OpenedLinks()[0].url, "https://play.google.com/store/apps/details?id=com.quorvin.other");
    EXPECT_EQ(nlohmann::json::parse(Lines(DesktopAttribution::kFileName).at(0))["call"], "AttributeAndOpenStore");
}
