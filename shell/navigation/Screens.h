#pragma once
// The registry of the screens and the one way to open a screen: wait for the application root
// (AppManager::Init), wait for the screen's scene (AppManager::AddScene, loading it on first use),
// show the screen, then uncover the transition once the screen is ready. A screen's manager
// registers itself on creation (Register) and is forgotten when it is destroyed (the registry
// holds it by handle). Main thread.
#include <string>
#include <string_view>

#include "shell/navigation/IScreen.h"

class Screens {
public:
    /// Registers screen under name (the name of the scene that holds it); a newer screen of
    /// the same name replaces an older one. screen must be a behaviour.
    static void Register(std::string_view name, IScreen* screen);
    /// Forgets screen when it is the one registered under name.
    static void Unregister(std::string_view name, IScreen* screen);
    /// The screen registered under name, or none.
    static IScreen* Find(std::string_view name);

    /// Without a root: starts it with the opening as its callback. Without the screen: loads
    /// the scene of that name with the opening as its callback. Otherwise shows the screen and
    /// fades the transition out once the screen is ready.
    static void Open(const std::string& name, ScreenRequest request = {});
    /// Closes the screen registered under name, when there is one.
    static void Close(std::string_view name);

};
