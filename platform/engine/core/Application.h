#pragma once
// Application facts and settings: the folders chosen at launch (process-wide), and the life
// cycle of the run (version, frame rate, playing, focus, quit request), which each fresh engine
// starts anew.
#include <string>

namespace eng {

class Application {
public:
    /// The game's data folder; everything the game writes stays inside it.
    static const std::string& DataFolder();
    /// Sets the data folder and creates it when missing; false when it cannot be created.
    static bool SetDataFolder(const std::string& path);
    /// The default data folder: $XDG_DATA_HOME/quorvin-merge or ~/.local/share/quorvin-merge.
    static std::string DefaultDataPath();
    /// Read-only content folder (content/ of the source tree unless set).
    static const std::string& ContentPath();
    static void SetContentPath(const std::string& path);

    static const std::string& Version();
    static void SetVersion(const std::string& v);
    static const std::string& Identifier();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool IsPlaying();
    static void SetPlaying(bool playing);
    static bool IsFocused();
    static void SetFocused(bool focused);
    /// Asks the runner to end the run after this frame.
    static void Quit();
    static bool IsQuitRequested();
};

}  // namespace eng
