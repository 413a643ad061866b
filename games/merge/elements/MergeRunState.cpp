/*
 * Looks the state up in the running engine on each call, caching nothing.
 */
#include "games/merge/elements/MergeRunState.h"

#include "games/common/PlayGameElement.h"
#include "platform/engine/core/Engine.h"
#include "platform/render/assets/Material.h"

MergeRunState& MergeRunState::Get() { return eng::Engine::Current().GetSystem<MergeRunState>(); }
