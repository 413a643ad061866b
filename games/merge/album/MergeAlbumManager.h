#pragma once
// The creature album screen, singleton of the scene "QS_Album" (its root object): opens and closes
// the screen, loads the scroll list ("ScrollAlbum", MergeAlbum), opens and closes the creature
// window ("ShowCreaturePanelRoot", UIShowCreature) with its model turner, handles the back key
// while enabled and sends the album's analytics. Started while no flow manager exists (the scene
// was opened on its own), it runs the launch flow. Main thread.
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "shell/navigation/AndroidBackListener.h"
#include "shell/navigation/IScreen.h"

class MergeAlbum;
class ObjectRotator;
class UIShowCreature;

class MergeAlbumManager : public eng::GameBehaviour, public IScreen {
public:
    static constexpr const char* kSceneName = "QS_Album";

    /// The album, or null until its scene is loaded.
    static MergeAlbumManager* Instance();
    /// Opens the album through the shell's screen opening (Screens::Open of "QS_Album").
    static void OpenAlbum();

    /// The album finished loading at least once.
    bool Ready() const { return ready_; }
    /// Activates the screen, closes the creature window and loads the album. A refused load is
    /// logged and the screen is uncovered all the same, so the back key leads home.
    void Show();
    /// The album loaded: splash away, ready, the new-creature flag cleared, "AlbumOpen" (counted).
    void OnAfterAlbumLoad();
    /// Gives the album's models back and deactivates the screen.
    void Hide();
    /// Opens the creature window on a creature level; "AlbumCreatureOpen".
    void ShowCreatureInWindow(int level);
    /// The window's opening animation ended: the list hides and the model can be turned.
    void OnShowCreatureAnimFinished();
    /// Only once the list is hidden: the window closes, the list shows; "AlbumCreatureClose".
    void CloseCreatureWindow();
    /// "Back button pressed"; nothing while a modal panel is open; closes an open window;
    /// otherwise home with an advert.
    void OnAndroidBackButton();
    /// Home with an advert.
    void ShowMergePage();

    /// The screen: Show; ready once the load ended; closing hides it.
    void ShowScreen(const ScreenRequest&) override { Show(); }
    bool IsScreenReady() const override { return loadEnded_; }
    void CloseScreen() override { Hide(); }

    MergeAlbum* album() const;
    UIShowCreature* showCreatureWindow() const;
    ObjectRotator* objRotator() const;

    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;


private:
    // State of the run (see eng::RunState).
    struct Statics {
        eng::Ref<MergeAlbumManager> instance_;
    };
    static Statics& S();
    bool ready_ = false;
    bool loadEnded_ = false;
    eng::Ref<MergeAlbum> album_;
    eng::Ref<UIShowCreature> showCreatureWindow_;
    eng::Ref<ObjectRotator> objRotator_;
    float timeStartCreatureWindow_ = 0;
    AndroidBackListener::Token backToken_ = 0;
};
