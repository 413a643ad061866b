#pragma once
// A popup of the common-UI scene that CommonUIManager closes at every screen change. Each popup
// implements it (the board's and the mini-games' popups too), so the shell closes them without
// knowing their types. Main thread.

class ICommonPopup {
public:
    virtual ~ICommonPopup() = default;
    /// Closes the popup the way the navigation's close-all does (at once or through its close
    /// animation, running what closing runs).
    virtual void CloseFromCommonUI() = 0;
};
