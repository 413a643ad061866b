/*
 * Keeps the screens of the run by name and opens them in steps that may span several frames.
 * Opening re-enters OpenScreen from a callback whenever the application root or the screen's scene
 * has to come first, then shows the screen and has the TransitionPanel uncover it once it reports
 * ready.
 */
#include "shell/navigation/Screens.h"

#include <map>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/RunState.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/tasks/Task.h"
#include "shell/navigation/TransitionPanel.h"
#include "shell/startup/AppManager.h"

namespace {

// The screens registered in this run.
struct ScreenRegistry {
    std::map<std::string, eng::Ref<IScreen>, std::less<>> screens;
};

// The map belongs to the run state, and its transparent comparator lets find take a string_view
// without building a string.
std::map<std::string, eng::Ref<IScreen>, std::less<>>& Registry() { return eng::RunState<ScreenRegistry>().screens; }

void FadeOut() {
    if (TransitionPanel* panel = TransitionPanel::Instance()) panel->FadeOut();
}

eng::Task FadeOutWhenReady(std::string name) {
    while (true) {
        co_await eng::NextFrame();
        // Looked up again each frame, because the screen may be destroyed or replaced during the
        // wait; a pointer kept across the co_await could dangle.
        IScreen* screen = Screens::Find(name);
        if (!screen) co_return;
        if (screen->IsScreenReady()) {
            FadeOut();
            co_return;
        }
    }
}

void OpenScreen(const std::string& name, ScreenRequest request, bool sceneRequested) {
    if (!AppManager::Instance()) {
        AppManager::Init([name, request] { OpenScreen(name, request, false); });
        return;
    }
    IScreen* screen = Screens::Find(name);
    if (!screen) {
        // sceneRequested is true only on the pass after AddScene, so a loaded scene that
        // registered no screen ends here instead of being requested again forever.
        if (sceneRequested && eng::SceneManager::GetSceneByName(name)) {
            eng::Log::Error("Screens: the scene " + name + " holds no screen; it cannot be opened");
            return;
        }
        AppManager::AddScene(name, [name, request] { OpenScreen(name, request, true); });
        return;
    }
    screen->ShowScreen(request);
    if (screen->IsScreenReady()) {
        FadeOut();
        return;
    }
    if (TransitionPanel* panel = TransitionPanel::Instance()) panel->StartTask(FadeOutWhenReady(name));
}

}  // namespace

void Screens::Register(std::string_view name, IScreen* screen) { Registry()[std::string(name)] = screen; }

void Screens::Unregister(std::string_view name, IScreen* screen) {
    auto it = Registry().find(name);
    // An older screen that unregisters late must not remove the newer one that took its name.
    if (it != Registry().end() && it->second.Get() == screen) Registry().erase(it);
}

IScreen* Screens::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second.Get();
}

void Screens::Open(const std::string& name, ScreenRequest request) { OpenScreen(name, request, false); }

void Screens::Close(std::string_view name) {
    if (IScreen* screen = Find(name)) screen->CloseScreen();
}

