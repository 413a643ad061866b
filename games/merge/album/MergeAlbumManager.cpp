/*
 * Runs the album screen as a switch between two views, the scroll list and the creature window. A
 * screen request reaches Show, which starts the list's load, and OnAfterAlbumLoad marks the screen
 * ready. ShowCreatureInWindow then opens the window while the list is still up,
 * OnShowCreatureAnimFinished hides the list, and CloseCreatureWindow brings it back. Whether the
 * list is shown is the shared sign of which view is active, so the last two calls test it before
 * they act.
 */
#include "games/merge/album/MergeAlbumManager.h"

#include "games/merge/album/MergeAlbum.h"
#include "games/merge/album/ObjectRotator.h"
#include "games/merge/album/UIShowCreature.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "progress/content/MergeCreatureInfo.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/tracking/AnalyticsParams.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/navigation/FlowManager.h"
#include "shell/navigation/Screens.h"
#include "shell/startup/AppManager.h"
#include "shell/ui/ModalPanel.h"
#include "platform/engine/core/RunState.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
using Quorvin::SDK::Analytics::AnalyticsParams;

namespace {

std::string CoinsText() { return UserData::Coins().ToString(0); }

}  // namespace
MergeAlbumManager::Statics& MergeAlbumManager::S() { return eng::RunState<Statics>(); }


MergeAlbumManager* MergeAlbumManager::Instance() { return S().instance_.Get(); }

void MergeAlbumManager::OpenAlbum() { Screens::Open(kSceneName); }

MergeAlbum* MergeAlbumManager::album() const { return album_.Get(); }
UIShowCreature* MergeAlbumManager::showCreatureWindow() const { return showCreatureWindow_.Get(); }
ObjectRotator* MergeAlbumManager::objRotator() const { return objRotator_.Get(); }

void MergeAlbumManager::OnCreate() {
    // Set before the lookups and the registration, so code reached from Screens::Register already
    // finds the instance.
    S().instance_ = this;
    // The children are looked up once and kept as Refs. A missing one leaves its Ref empty, so
    // later methods test each before use.
    album_ = GameUtils::DeepChild<MergeAlbum>(Owner(), "ScrollAlbum");
    showCreatureWindow_ = GameUtils::DeepChild<UIShowCreature>(Owner(), "ShowCreaturePanelRoot");
    objRotator_ = Owner()->GetComponentInChildren<ObjectRotator>(true);
    Screens::Register(kSceneName, this);
}

void MergeAlbumManager::OnDestroy() { Screens::Unregister(kSceneName, this); }

void MergeAlbumManager::Start() {
    if (!FlowManager::Instance()) FlowManager::LaunchFlow();
}

void MergeAlbumManager::OnEnable() {
    // The listener captures a Ref instead of this, so a back key that arrives after the object is
    // gone does nothing.
    eng::Ref<MergeAlbumManager> me(this);
    backToken_ = AndroidBackListener::Add([me] {
        if (MergeAlbumManager* album = me.Get()) album->OnAndroidBackButton();
    });
}

void MergeAlbumManager::OnDisable() {
    AndroidBackListener::Remove(backToken_);
    backToken_ = 0;
}

void MergeAlbumManager::Show() {
    Owner()->SetActive(true);
    // IsScreenReady returns this flag. It drops at the start of each visit and rises again when
    // the load succeeds, fails or has no list to run on.
    loadEnded_ = false;
    // A window or a hidden list left from a visit that ended with the window open would keep the
    // window from opening again and the list from loading.
    if (UIShowCreature* window = showCreatureWindow_.Get()) {
        if (window->GetState() != UIShowCreature::State::OFF) window->Hide();
        window->Owner()->SetActive(false);
    }
    MergeAlbum* list = album_.Get();
    if (list) list->Show();
    if (ObjectRotator* rotator = objRotator_.Get()) rotator->SetTouchable(false);
    if (!list) {
        eng::Log::Error("MergeAlbumManager: no album list; the screen opens empty");
        loadEnded_ = true;
        return;
    }
    eng::Ref<MergeAlbumManager> me(this);
    list->LoadAlbum(
        [me] {
            if (MergeAlbumManager* manager = me.Get()) manager->OnAfterAlbumLoad();
        },
        [me] {
            // The screen must not stay covered: uncovered empty, the back key still leads home.
            eng::Log::Error("MergeAlbumManager: the album could not load (root, board or content not ready)");
            // Only loadEnded_ changes on failure: ready_ keeps its earlier value and no
            // "AlbumOpen" is sent.
            if (MergeAlbumManager* manager = me.Get()) manager->loadEnded_ = true;
        });
}

void MergeAlbumManager::OnAfterAlbumLoad() {
    loadEnded_ = true;
    if (AppManager* app = AppManager::Instance()) app->SplashOut();
    // Unlike loadEnded_, this is not cleared by Hide, so it stays true on later visits, even while
    // a new load is running.
    ready_ = true;
    UserData::SetNewCreature(false);
    MergeData* data = MergeData::Instance();
    const int tier = UserData::CurrentTier();
    AnalyticsParams params;
    params.Set("Level", UserData::GetCurrentLevelString());
    params.Set("Tier", tier);
    params.Set("TierName", data ? data->GetSeriesTitle(tier) : std::string());
    params.Set("Coins", CoinsText());
    AppManager::AnalyticsEvent("AlbumOpen", params, true);
}

void MergeAlbumManager::Hide() {
    // The models go back while the object is still active. Clearing loadEnded_ afterwards keeps
    // IsScreenReady false until the next load ends.
    if (MergeAlbum* list = album_.Get()) list->FreeAlbum();
    loadEnded_ = false;
    Owner()->SetActive(false);
}

void MergeAlbumManager::ShowCreatureInWindow(int level) {
    // CloseCreatureWindow measures the time spent from here; showing another creature before
    // closing starts the count again.
    timeStartCreatureWindow_ = static_cast<float>(eng::Time::GetTime());
    if (UIShowCreature* window = showCreatureWindow_.Get()) window->Show(GameElementType::Creature, level);
    MergeData* data = MergeData::Instance();
    std::shared_ptr<MergeCreatureInfo> creature = data ? data->GetCreature(level) : nullptr;
    // An unknown level gives tier 0 and an empty title. The event is still sent, and its tier name
    // is then the one for tier 0.
    const int tier = creature ? creature->tier : 0;
    AnalyticsParams params;
    params.Set("CreatureLevel", level);
    params.Set("CreatureLevel:", creature ? creature->title : std::string());
    params.Set("CreatureTier", tier);
    params.Set("CreatureTierName", data ? data->GetSeriesTitle(tier) : std::string());
    params.Set("Coins", CoinsText());
    AppManager::AnalyticsEvent("AlbumCreatureOpen", params);
}

void MergeAlbumManager::OnShowCreatureAnimFinished() {
    MergeAlbum* list = album_.Get();
    // A hidden list means the switch has already been made, so a repeated call changes nothing.
    if (!list || !list->IsShown()) return;
    list->Hide();
    if (ObjectRotator* rotator = objRotator_.Get()) rotator->SetTouchable(true);
}

void MergeAlbumManager::CloseCreatureWindow() {
    MergeAlbum* list = album_.Get();
    // A list still on show means the opening has not finished, and the request is dropped. This
    // also keeps "AlbumCreatureClose" from being sent twice for one opening.
    if (!list || list->IsShown()) return;
    if (UIShowCreature* window = showCreatureWindow_.Get()) window->Close();
    list->Show();
    if (ObjectRotator* rotator = objRotator_.Get()) rotator->SetTouchable(false);
    AnalyticsParams params;
    // Opened at 120.0 and closed at 127.5, the window reports 7.5.
    params.Set("SecondsSpent", static_cast<float>(eng::Time::GetTime()) - timeStartCreatureWindow_);
    params.Set("Coins", CoinsText());
    AppManager::AnalyticsEvent("AlbumCreatureClose", params);
}

void MergeAlbumManager::OnAndroidBackButton() {
    eng::Log::Info("Back button pressed");
    if (ModalPanel::PanelCount() > 0) return;
    UIShowCreature* window = showCreatureWindow_.Get();
    // An open window takes the key even if CloseCreatureWindow refuses because the list is still
    // shown, so a press during the opening does not leave the album.
    if (window && window->IsOpen()) {
        CloseCreatureWindow();
        return;
    }
    FlowManager::BackHome(true);
}

void MergeAlbumManager::ShowMergePage() { FlowManager::BackHome(true); }

