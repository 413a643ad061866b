#pragma once
// The fever overlay's content: the coin pop-up template ("Merge/FeverCoinPopup": a "+amount"
// label "CoinsText" in a "CoinsGroup" row that rises and fades, then switches itself off) and
// the UIFever behaviour on the board's "UIFever" object.
namespace eng {
class SceneObject;
}

namespace content {

inline constexpr const char* kFeverCoinPopup = "Merge/FeverCoinPopup";

/// Puts UIFever on the overlay object, with the pop-up template (registered on first use).
void AddFeverOverlay(eng::SceneObject* fever);

}  // namespace content
