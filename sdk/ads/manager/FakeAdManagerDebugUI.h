#pragma once
// The debug UI of a build without the overlay: every operation does nothing.
#include "sdk/ads/manager/AdManagerDebugUI.h"

namespace Quorvin::SDK::Ads::Data {

class FakeAdManagerDebugUI : public AdManagerDebugUI {
public:
    using AdManagerDebugUI::Initialize;
    void SetDummyBannerVisibility(bool, float) override {}
    void ShowDummyAd(const std::string&, Action, Action, Action) override {}
    void HideAdBackupClosePanel() override {}
    void SetTestSuiteMode(bool) override {}
    bool IsTestSuiteModeOn() override { return false; }

protected:
    void Initialize() override {}
    std::string TypeName() const override { return "FakeAdManagerDebugUI"; }
};

}  // namespace Quorvin::SDK::Ads::Data
