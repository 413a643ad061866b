#pragma once

namespace content {

/// The pet-jump game scene "QS_PetjumpGame".
void RegisterPetjumpGameScene();

}  // namespace content
