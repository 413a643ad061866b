/*
 * Hands out the MergeRunState that the current engine holds as a system.
 */
#include "games/merge/MergeRunState.h"

#include "games/merge/PlayGameElement.h"
#include "platform/engine/Engine.h"
#include "platform/render/Material.h"

MergeRunState& MergeRunState::Get() { return eng::Engine::Current().GetSystem<MergeRunState>(); }
