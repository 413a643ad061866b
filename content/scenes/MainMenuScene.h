#pragma once

namespace content {

/// The main-menu scene "QS_MainMenu": the menu with one button that opens the board.
void RegisterMainMenuScene();

}  // namespace content
