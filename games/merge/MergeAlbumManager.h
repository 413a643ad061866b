#pragma once
// The creature album screen, singleton of the scene "QS_Album" (its root object). So far it
// carries the entry points the navigation uses: opening (which loads the scene on first use),
// showing and hiding; the album itself comes with the merge game. Started while no flow manager
// exists (the scene was opened on its own), it runs the launch flow. Main thread.
#include "platform/engine/GameBehaviour.h"
#include "platform/engine/Ref.h"
#include "shell/navigation/IScreen.h"

class MergeAlbumManager : public eng::GameBehaviour, public IScreen {
public:
    static constexpr const char* kSceneName = "QS_Album";

    /// The album, or null until its scene is loaded.
    static MergeAlbumManager* Instance();
    /// Opens the album through the shell's screen opening (Screens::Open of "QS_Album").
    static void OpenAlbum();

    /// The album finished loading.
    bool ready() const { return ready_; }
    /// Activates the screen and takes the root's splash away; its content is ready at once.
    void Show();
    /// Deactivates the screen.
    void Hide();

    /// The screen: Show; ready with the album; closing hides it.
    void ShowScreen(const ScreenRequest&) override { Show(); }
    bool IsScreenReady() const override { return ready_; }
    void CloseScreen() override { Hide(); }

    void OnCreate() override;
    void Start() override;

    /// Forgets the instance.
    static void ResetStatics() { instance_.Reset(); }

private:
    inline static eng::Ref<MergeAlbumManager> instance_;
    bool ready_ = false;
};
