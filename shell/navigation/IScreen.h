#pragma once
// A screen the navigation opens and closes (the board, the album, the two mini-games). Each
// screen's manager implements it and registers itself with Screens under its screen name (its
// scene's name) when it is created; the shell reaches the screens only through this interface.
// Main thread.

/// What the navigation asks of the screen it opens.
struct ScreenRequest {
    /// The pet-jump game: a bonus round instead of a regular one.
    bool isBonus = false;
};

class IScreen {
public:
    virtual ~IScreen() = default;
    /// Shows the screen; called once the application root and the screen's scene exist.
    virtual void ShowScreen(const ScreenRequest& request) = 0;
    /// The screen's content is ready, so the transition may uncover it (asked right after
    /// ShowScreen, then once a frame until it answers true).
    virtual bool IsScreenReady() const { return true; }
    /// Closes the screen when the navigation closes everything; nothing when it is closed.
    virtual void CloseScreen() = 0;
};
