#pragma once
// The main-menu screen, singleton of the scene "QS_MainMenu", registered with the screens as
// "MainMenu" so that every screen change hides it. Nothing in the game shows it; its one control
// opens the board. Started while no flow manager exists (the scene was opened on its own), it runs
// the launch flow. Main thread.
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "shell/navigation/IScreen.h"

class MainMenuManager : public eng::GameBehaviour, public IScreen {
public:
    static constexpr const char* kSceneName = "QS_MainMenu";

    /// The menu, or null until its scene is loaded.
    static MainMenuManager* Instance();
    /// Shown at least once.
    bool Ready() const { return ready_; }
    /// Activates the menu; the transition uncovers and the root's splash goes, when present.
    void Show();
    /// Deactivates the menu.
    void Hide();
    /// Opens the board without an advert.
    void StartMerge();

    void ShowScreen(const ScreenRequest&) override { Show(); }
    void CloseScreen() override { Hide(); }

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;


private:
    // State of the run (see eng::RunState).
    struct Statics {
        eng::Ref<MainMenuManager> instance_;
    };
    static Statics& S();
    bool ready_ = false;
};
