#include "games/common/GameLinks.h"

#include "games/common/FlyCoinsEngine.h"
#include "games/common/IBoard.h"
#include "platform/engine/core/Engine.h"

GameLinks& GameLinks::Get() { return eng::Engine::Current().GetSystem<GameLinks>(); }

IBoard* GameLinks::Board() { return Get().board.Get(); }

GameLinks::ElementViews& GameLinks::Views() {
    static ElementViews views;  // set once at content registration, the same in every run
    return views;
}

GameLinks::CrashableMaker& GameLinks::MakeCrashable() {
    static CrashableMaker maker = nullptr;  // set once at content registration
    return maker;
}
