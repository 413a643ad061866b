#pragma once
// Navigation between the four screens (board, album, flight game, pet-jump game) and the launch
// flow at the end of start-up. Every screen change: the transition covers the screen; at full
// cover everything open is closed and unreferenced assets are released; an interstitial of the
// target's flow is offered (album and mini-games always, the board only when opened with an
// advert) with the busy panel shown meanwhile, except early in onboarding when remote
// "AdsWhileOnboarding" forbids it; then the target is opened (it loads its scene on first use)
// and the analytics screen is named at once; the target uncovers the screen when its content is
// ready. The flow manager lives in the application scene; a newer one replaces an older one.
// Main thread.
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "sdk/ads/types/AdFlow.h"

class FlowManager : public eng::GameBehaviour {
public:
    using AdFlow = Quorvin::SDK::Ads::Enums::AdFlow;

    /// The scenes of the game.
    static constexpr const char* SCENE_BASIC = "QS_AppBasics";
    static constexpr const char* SCENE_MAIN = "QS_MainMenu";
    static constexpr const char* SCENE_MERGE = "QS_Merge";
    static constexpr const char* SCENE_ALBUM = "QS_Album";
    static constexpr const char* SCENE_COMMONUI = "QS_QmergeCommonUI";
    static constexpr const char* SCENE_PETJUMP = "QS_PetjumpGame";
    static constexpr const char* SCENE_CANONGAME = "QS_CanonGame";
    /// The screens CloseAll closes, in order (each registers with Screens under its scene's
    /// name; the main menu under "MainMenu").
    static constexpr const char* kMainMenuScreen = "MainMenu";
    /// Closed before the gate: the coin flights, which end at once.
    static constexpr const char* kCoinFlights = "CoinFlights";
    static constexpr const char* kCloseOrder[] = {kMainMenuScreen, SCENE_MERGE, SCENE_ALBUM, SCENE_PETJUMP,
                                                  SCENE_CANONGAME};

    /// Analytics screen names.
    static constexpr const char* kScreenMerge = "Merge";
    static constexpr const char* kScreenAlbum = "MergeAlbum";
    static constexpr const char* kScreenPetJump = "PetJump";
    static constexpr const char* kScreenCanonGame = "CanonGame";
    /// Remote switch: interstitials at screen changes while in early onboarding (default true).
    static constexpr const char* kAdsWhileOnboardingKey = "AdsWhileOnboarding";
    /// Merges up to which a player in onboarding counts as early.
    static constexpr int kOnboardingMerges = 4;

    /// The flow manager, or null.
    static FlowManager* Instance() { return S().instance_.Get(); }

    /// The end of start-up (and the entry of a screen scene started alone): without a root,
    /// starts it with LaunchFlow as its callback; otherwise shows the gate when needed and, once
    /// it is closed, starts analytics and attribution, asks the permissions of the gate's close
    /// (starting adverts when no tracking permission was asked) and goes home without an advert.
    static void LaunchFlow();
    /// Home: starts the root first when missing, loads the common UI first when missing, then
    /// opens the board.
    static void BackHome(bool withAd);
    /// Opens the board, after a "MergeOpen" offer when withAd.
    void OpenMerge(bool withAd);
    /// Opens the album after an "AlbumOpen" offer.
    static void OpenCreaturesAlbum();
    /// Opens the pet-jump game (regular or bonus) after a "GamePlayOpen" offer.
    static void OpenPetJumpGame(bool isBonus);
    /// Opens the flight game after a "GamePlayOpen" offer.
    static void OpenCanonGame();

    /// Early in onboarding with adverts forbidden there: callback at once. Otherwise the busy
    /// panel shows (visible) while the advertising manager offers the flow; its completion (every
    /// outcome) runs callback, then hides the busy panel.
    void SimpleAdShow(AdFlow adFlow, std::function<void()> callback, bool waitDelay);
    /// Closes what exists of: the coin flights, the gate, the screens of kCloseOrder (the board,
    /// the album, the pet-jump game finalised, the flight game), the common popups and the
    /// tutorial finger; with cleanup, the root releases unreferenced assets.
    void CloseAll(bool cleanup);

    void OnCreate() override;
    /// Without a root (its scene started alone): closes everything without clean-up and starts
    /// the root with BackHome(false) as its callback.
    void Start() override;


private:
    void ShowAlbum();
    void ShowPetJumpGame(bool isBonus);
    void ShowCanonGame();
    /// The common path of every screen change.
    void ChangeScreen(std::optional<AdFlow> flow, std::function<void()> open, std::string screenName);

    // State of the run (see eng::RunState).
    struct Statics {
        eng::Ref<FlowManager> instance_;
    };
    static Statics& S();
};
