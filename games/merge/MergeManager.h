#pragma once
// The board screen, singleton of the scene "QS_Merge" (its root object). So far it carries the
// entry points the navigation uses: opening (which loads the scene on first use), showing and
// hiding; the board itself comes with the merge game. Started while no flow manager exists (the
// scene was opened on its own), it runs the launch flow. Main thread.
#include "platform/engine/GameBehaviour.h"
#include "platform/engine/Ref.h"

class MergeManager : public eng::GameBehaviour {
public:
    static constexpr const char* kSceneName = "QS_Merge";

    /// The board, or null until its scene is loaded.
    static MergeManager* Instance();
    /// Opens the board: loads "QS_Merge" first when there is no board yet; the opening runs
    /// through AppManager::Init (at once when the root exists) and shows the board, then takes
    /// the root's splash away.
    static void OpenMerge();

    /// The board finished loading.
    bool Ready() const { return ready_; }
    /// Wires the board once; later calls do nothing.
    void Init();
    /// Makes the board visible; its content is ready at once, so the transition uncovers it.
    void Show();
    /// Hides the board.
    void Hide();

    void OnCreate() override;
    void Start() override;

    /// Forgets the instance.
    static void ResetStatics() { instance_.Reset(); }

private:
    inline static eng::Ref<MergeManager> instance_;
    bool initialized_ = false;
    bool ready_ = false;
};
