/*
 * Finds or adds the debug panel on the ad manager's object and hands it the analytics service.
 */
#include "sdk/ads/AdManagerDebugUI.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Log.h"
#include "sdk/ads/AdManager.h"
#include "sdk/ads/FakeAdManagerDebugUI.h"

namespace Quorvin::SDK::Ads {

void AdManagerDebugUI::Initialize(Analytics::IAnalyticsService* helper) {
    // The stored service doubles as the initialized mark, so later calls keep the first one; a
    // null service leaves the mark unset.
    if (helper_) return;
    eng::Log::Info("InitializingAdManagerDebugUI: type=" + TypeName());
    helper_ = helper;
    Initialize();
}

AdManagerDebugUI* InitializeDebugUI(AdManager& manager, Analytics::IAnalyticsService* helper) {
    eng::SceneObject* go = manager.Owner();
    AdManagerDebugUI* ui = go->GetComponent<AdManagerDebugUI>();
    if (!ui) ui = go->AddComponent<Data::FakeAdManagerDebugUI>();
    ui->Initialize(helper);
    return ui;
}

}  // namespace Quorvin::SDK::Ads
