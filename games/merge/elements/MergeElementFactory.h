#pragma once
// The one place where element views are made, reused and thrown away. Display callers ask for a
// plain view of a creature, vehicle, wings, egg or money box; the board asks for board elements:
// a view with a MergableElement whose merge-result rule, press handler and countdown the
// factory installs. Every view lives in one pool (root "MergeRoot") and is matched by the very
// record object it shows. A missing record, template or content manager is logged and gives
// no element. State is per engine run (MergeRunState). Main thread only.
#include <functional>
#include <memory>

#include "games/common/MergeObjectsPool.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/scene/SceneObject.h"

class CountDownEngine;
class GameElementInfo;
class IncubatorElement;
class MergableElement;
class MergeCreatureInfo;
class MergeEgg;
class MergeMoneyBox;
class MergeVehicleInfo;
class MergeWingsInfo;
class MoneyBoxElement;
class PlayGameElement;

class MergeElementFactory {
public:
    using Action = std::function<void()>;

    /// The switch of passive earning: off, so no board element gets an EarnCoinsConroller.
    static constexpr bool isEarnCoins = false;

    /// Gives the other games the board's element views (GameLinks::Views).
    static void RegisterViews();

    /// The pool of every view; made on first use with the root "MergeRoot".
    static MergeObjectsPool<PlayGameElement>& ElementsPool();
    /// Raised when a countdown starts (one frame after it was added), finishes or is cancelled.
    static eng::Event<>& OnCountDownUpdate();

    // Plain views.
    /// The creature of a global level; a level without a record gives the creature of level 0.
    static PlayGameElement* MakeCreature(int level, bool withBounds);
    /// The vehicle of a level; a level without a record gives the last vehicle.
    static PlayGameElement* MakeVehicle(int level, bool withBounds);
    /// The wings of a level; a level without a record gives the last wings.
    static PlayGameElement* MakeWings(int level, bool withBounds);
    /// The money box of the series of the creature at a level, without bounds.
    static MoneyBoxElement* MakeMoneyBox(int creatureLevel);
    /// The creature's egg with its "Canvas" hidden; null without content or without an egg.
    static IncubatorElement* CreateEgg(int creatureLevel);

    // Board elements (null when the level has no record or the record no template).
    static MergableElement* MakeMergableCreature(int level);
    static MergableElement* MakeMergableCreature(const std::shared_ptr<MergeCreatureInfo>& record);
    static MergableElement* MakeMergableVehicle(int level);
    static MergableElement* MakeMergableVehicle(const std::shared_ptr<MergeVehicleInfo>& record);
    static MergableElement* MakeMergableWings(int level);
    static MergableElement* MakeMergableWings(const std::shared_ptr<MergeWingsInfo>& record);
    /// The egg of a creature level counting the given seconds; null when it has no egg.
    static MergableElement* CreateMergeEgg(int level, float timer);
    /// The egg of a creature level counting its hatch time.
    static MergableElement* CreateMergeEgg(int level);
    /// A money box counting the given seconds (0 or less: ready at once); null without a record.
    static MergableElement* MakeMergableMoneyBox(const std::shared_ptr<MergeMoneyBox>& record, float timer);
    /// The money box of a creature level's series counting its box time.
    static MergableElement* MakeMergableMoneyBox(int creatureLevel);

    /// Cancels a running countdown; unless removeForever strips the board parts (coin earner,
    /// countdown, MergableElement, the "TierTxt" label's holder) at once; gives the view back to
    /// the pool, destroyed when removeForever. Throws the pool's "The item is not from the pool"
    /// for a view the pool did not hand out.
    static void DestroyMergableElement(PlayGameElement* view, bool removeForever);
    /// Destroys every idle view whose record level is below level; logs the count.
    static void FreeUnusedElemets(int level);
    /// Builds a new view from the record's template (null when it has none).
    static PlayGameElement* CreateNewMergeGameElement(const std::shared_ptr<GameElementInfo>& record);
    /// Gives the element a countdown of timer seconds with its finish and cancel chains.
    static CountDownEngine* AddCountdown(MergableElement* element, float timer, Action finish, Action cancel);

    /// The component T of the element's object, added when there is none.
    template <class T, class E> static T* AddComponentIfNeeded(E* element) {
        eng::SceneObject* object = element->Owner();
        if (T* found = object->template GetComponent<T>()) return found;
        return object->template AddComponent<T>();
    }

    // Merge results.
    /// The egg of creature level (the egg's level + increase), counting the longer time left of
    /// the two eggs but at least 0.5 s; null when that creature has no egg.
    static MergableElement* CreateMergeEgg(MergableElement* egg, MergableElement* other, int levelIncrease);
    /// The money box of the next tier (wrapping round the series), counting the longer time
    /// left of the two; null when that tier has no box.
    static MergableElement* CreateMergeBox(MergableElement* box, MergableElement* other, int levelIncrease);

private:
    static PlayGameElement* MakeGameElement(const std::shared_ptr<GameElementInfo>& record, bool withBounds);
    static MergableElement* MakeMergable(const std::shared_ptr<GameElementInfo>& record);
    static MergableElement* MakeMergeEgg(const std::shared_ptr<MergeEgg>& record, float timer);
};
