#pragma once
// GameUtils, application reset: wipes the preferences store and the game's data files.
#include <string>

namespace Quorvin::SDK::Utilities::GameUtils {

/// Wipes the preferences store (unsaved), then deletes the files of the game's own temporary
/// folder ("tmp" inside the data folder), every subfolder of the data folder and every file in
/// it; the data folder itself stays. Deletions stay inside the data folder: symbolic links are
/// removed, never followed, and the two preference stores' files are left to their stores (the
/// wiped store saves itself; the Android-defaults store is not part of the reset). A data folder
/// that is the file system root or the home folder is refused with an error line. Failures to
/// delete are logged and passed over.
void ResetApp();
/// The game's own temporary folder: "tmp" inside the data folder.
std::string TemporaryFolder();

}  // namespace Quorvin::SDK::Utilities::GameUtils
