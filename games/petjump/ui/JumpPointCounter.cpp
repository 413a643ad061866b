/*
 * Writes a point total, either handed in or read from UserData, into a text label that is looked
 * up by name and then kept.
 */
#include "games/petjump/ui/JumpPointCounter.h"

#include <string>

#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/graphics/Label.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

void JumpPointCounter::Init() {
    if (!RunCountText) RunCountText = GameUtils::DeepChild<eng::Label>(GetTransform(), "RunCountText");
}

// Calls Init itself, so points can be set before OnCreate has run; a label that isn't found is
// skipped.
void JumpPointCounter::SetPoints(int points) {
    Init();
    if (eng::Label* l = RunCountText.Get()) l->SetText(std::to_string(points));
}

void JumpPointCounter::RefreshPoints() { SetPoints(UserData::JumpPoints()); }

bool JumpPointCounter::IsActve() const { return Owner()->ActiveInHierarchy(); }

void JumpPointCounter::SetIsActve(bool value) { Owner()->SetActive(value); }
