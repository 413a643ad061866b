#pragma once
// The controls of the mini-game quit popup (with the music, sound and haptics toggles) and of
// the try-again popup of the common UI.
namespace content {

inline constexpr const char* kGameQuitPopupContent = "Petjump/GameQuitPopupContent";
inline constexpr const char* kGameFailedPopupContent = "Petjump/GameFailedPopupContent";

/// Registers both templates; once.
void RegisterPetjumpPopups();

}  // namespace content
