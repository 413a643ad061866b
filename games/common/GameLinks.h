#pragma once
// What one game reaches of another, through the games' shared folder: the board the mini-games
// report to (registered by the board while it lives), the element views the board game makes for
// the others, and the crash pieces the flight game adds to a mounted creature's parts. The view
// and crash makers are set once at content registration (plain function pointers, the same in
// every run); the board and the coin-fly engine are state of one run, kept in an engine system.
#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class SceneObject;
}
class FlyCoinsEngine;
class IBoard;
class PlayGameElement;

class GameLinks : public eng::EngineSystem {
public:
    /// The links of the running engine (throws when none runs).
    static GameLinks& Get();

    /// The board screen, while one exists.
    static IBoard* Board();

    /// The element views, filled in by the board game.
    struct ElementViews {
        PlayGameElement* (*MakeCreature)(int level, bool withBounds) = nullptr;
        PlayGameElement* (*MakeVehicle)(int level, bool withBounds) = nullptr;
        PlayGameElement* (*MakeWings)(int level, bool withBounds) = nullptr;
        /// A money box of the creature level's box (its view's object).
        eng::SceneObject* (*MakeMoneyBox)(int creatureLevel) = nullptr;
        /// Returns a view made above to the board's pool, or destroys it for good.
        void (*DestroyElement)(PlayGameElement* view, bool removeForever) = nullptr;
        /// A money box view made above stops its board behaviour for a mini-game.
        void (*ReadyMoneyBoxForGame)(eng::SceneObject* box) = nullptr;
    };
    static ElementViews& Views();

    /// Adds the flight's crash behaviour to a part of a mounted creature; null: no crash pieces.
    using CrashableMaker = void (*)(eng::SceneObject* part);
    static CrashableMaker& MakeCrashable();

    eng::Ref<IBoard> board;
    /// The coin-fly engine (the newest one created).
    eng::Ref<FlyCoinsEngine> flyCoinsEngine;
};
