/*
 * Gives the manager's object a debug overlay, reusing one already attached or adding the fake, and
 * then runs the subclass's set-up through the base class.
 */
#include "sdk/ads/manager/AdManagerDebugUI.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/ads/manager/FakeAdManagerDebugUI.h"

namespace Quorvin::SDK::Ads {

void AdManagerDebugUI::Initialize(Analytics::IAnalyticsService* helper) {
    // The stored service doubles as the once-only flag, so set-up counts as done only after a
    // non-null helper.
    if (helper_) return;
    eng::Log::Info("InitializingAdManagerDebugUI: type=" + TypeName());
    // Stored before the subclass's set-up, which can then already use AnalyticsService().
    helper_ = helper;
    Initialize();
}

AdManagerDebugUI* InitializeDebugUI(AdManager& manager, Analytics::IAnalyticsService* helper) {
    eng::SceneObject* object = manager.Owner();
    AdManagerDebugUI* ui = object->GetComponent<AdManagerDebugUI>();
    if (!ui) ui = object->AddComponent<Data::FakeAdManagerDebugUI>();
    ui->Initialize(helper);
    return ui;
}

}  // namespace Quorvin::SDK::Ads
