/*
 * Builds element views from content records and turns them into board elements. A view comes from
 * the shared pool or is created from its template; MakeMergable adds the board component with a
 * fresh creation date, and the maker for each kind installs its merge, press and countdown hooks.
 * A merge calls the hook, which builds the next element through the same makers and returns null
 * when there is none. DestroyMergableElement undoes this: it cancels a running count, strips the
 * board components and hands the view back. Pool and countdown event live in MergeRunState, so
 * they are shared by all callers.
 */
#include "games/merge/elements/MergeElementFactory.h"

#include <algorithm>

#include <fmt/format.h>

#include "games/merge/elements/CountDownEngine.h"
#include "games/merge/elements/CreatureBoneNodge.h"
#include "games/merge/elements/CreatureEyeFollow.h"
#include "games/merge/elements/EarnCoinsConroller.h"
#include "games/merge/elements/IncubatorElement.h"
#include "games/merge/elements/MergableElement.h"
#include "games/merge/board/MergeManager.h"
#include "games/merge/elements/MergeRunState.h"
#include "games/merge/elements/MoneyBoxElement.h"
#include "games/common/GameLinks.h"
#include "games/common/PlayGameElement.h"
#include "platform/anim/Animator.h"
#include "platform/engine/time/DateTime.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/text/NumberFormat.h"
#include "platform/engine/random/Random.h"
#include "platform/engine/resources/Resources.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/ui/graphics/Label.h"
#include "progress/content/GameElementInfo.h"
#include "progress/content/MergeCreatureInfo.h"
#include "progress/content/MergeData.h"
#include "progress/content/MergeEgg.h"
#include "progress/content/MergeMoneyBox.h"
#include "progress/content/MergeVehicleInfo.h"
#include "progress/content/MergeWingsInfo.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "sdk/foundation/utilities/app/GameUtilsTiming.h"
#include "shell/startup/AppManager.h"
#include "shell/ui/ExtensionMethods.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

MergeData* Data() {
    MergeData* data = MergeData::Instance();
    if (!data) eng::Log::Error("MergeElementFactory: no merge content");
    return data;
}

// Returns null so that the makers can log and give up in a single expression.
MergableElement* NoRecord(const char* kind, int level) {
    eng::Log::Error(fmt::format("MergeElementFactory: no {} record for level {}", kind, level));
    return nullptr;
}

// A missing element or one without a countdown counts as 0, so the merge rules can take the larger
// of two values without further checks.
float TimeLeft(MergableElement* element) {
    if (!element) return 0;
    CountDownEngine* countdown = element->Owner()->GetComponent<CountDownEngine>();
    return countdown ? countdown->SecondsLeft() : 0.0f;
}

}  // namespace

// The pool is created on first use and owned by the run state; the reference is valid only as long
// as that state keeps it.
MergeObjectsPool<PlayGameElement>& MergeElementFactory::ElementsPool() {
    auto& state = MergeRunState::Get();
    if (!state.elementsPool) state.elementsPool = std::make_unique<MergeObjectsPool<PlayGameElement>>("MergeRoot");
    return *state.elementsPool;
}

eng::Event<>& MergeElementFactory::OnCountDownUpdate() { return MergeRunState::Get().onCountDownUpdate; }

// ---- views ----

PlayGameElement* MergeElementFactory::MakeGameElement(const std::shared_ptr<GameElementInfo>& record, bool withBounds) {
    if (!record || record->id.empty()) {
        eng::Log::Error("Can't make elemnent from null");
        return nullptr;
    }
    // Checked before the pool is asked, so a missing template is logged and reported even where a
    // pooled view might have served.
    if (!eng::Resources::Load<eng::Template>(record->PrefabPath())) {
        std::string line = "Template not found for element: " + record->id;
        eng::Log::Error(line);
        AppManager::CrashlyticsLog(line);
        return nullptr;
    }
    const GameElementInfo* wanted = record.get();
    // A pooled view is reused only if it was built from the very same record object; comparing
    // addresses is enough, and an equal copy of the record would not match. Otherwise the second
    // function creates a new view.
    PlayGameElement* view = ElementsPool().GetElem(
        [wanted](PlayGameElement* v) { return v->PlayElement().get() == wanted; },
        [&record] { return CreateNewMergeGameElement(record); });
    if (!view) return nullptr;
    // A pooled view still carries the settings of its last use, so shadow, bones, layers, eye
    // following and bounds are set again for new and reused views alike.
    view->SetShadow(false);
    view->SetBones(true);
    ExtensionMethods::ReplaceLayer(view->Owner(), eng::LayerMask::NameToLayer("LevelUp"), 0, true);
    ExtensionMethods::ReplaceLayer(view->Owner(), eng::LayerMask::NameToLayer("Drag"), 0, true);
    if (CreatureEyeFollow* eyes = view->Owner()->GetComponent<CreatureEyeFollow>()) eyes->SetIsFollow(false);
    if (eng::SceneObject* bounds = GameUtils::DeepChild(view->Owner(), "CanonGameBounds")) bounds->SetActive(withBounds);
    return view;
}

PlayGameElement* MergeElementFactory::CreateNewMergeGameElement(const std::shared_ptr<GameElementInfo>& record) {
    if (!record) return nullptr;
    auto tmpl = eng::Resources::Load<eng::Template>(record->PrefabPath());
    if (!tmpl) return nullptr;
    eng::SceneObject* object = eng::Instantiate(*tmpl);
    if (!object) return nullptr;
    const GameElementType kind = record->TypeName();
    PlayGameElement* view = nullptr;
    // The component class must match the kind: MakeMoneyBox, CreateEgg and the board makers find
    // the special view by dynamic_cast and would get null from a plain PlayGameElement.
    if (kind == GameElementType::Egg)
        view = AddComponentIfNeeded<IncubatorElement>(object->GetTransform());
    else if (kind == GameElementType::MoneyBox)
        view = AddComponentIfNeeded<MoneyBoxElement>(object->GetTransform());
    else
        view = AddComponentIfNeeded<PlayGameElement>(object->GetTransform());
    if (kind == GameElementType::Vehicle || kind == GameElementType::Wings)
        if (auto* anim = object->GetComponent<eng::Animator>()) anim->SetKeepAnimatorStateOnDisable(true);
    // The record goes in before Init, because an egg's Init reads its level to fill in the titles.
    view->SetPlayElement(record);
    view->Init();
    object->SetName(ToString(kind) + eng::NumberFormat::Format(eng::Random::Value()));
    return view;
}

PlayGameElement* MergeElementFactory::MakeCreature(int level, bool withBounds) {
    MergeData* data = Data();
    if (!data) return nullptr;
    auto record = data->GetCreature(level);
    // An unknown level falls back to the first creature, so a view is still shown. The board maker
    // for the same level returns null instead.
    if (!record) record = data->GetCreature(0);
    return MakeGameElement(record, withBounds);
}

PlayGameElement* MergeElementFactory::MakeVehicle(int level, bool withBounds) {
    MergeData* data = Data();
    if (!data) return nullptr;
    auto record = data->GetVehicle(level);
    // Here the fallback is the last vehicle: with 10 vehicles, level 12 shows the one at index 9.
    if (!record) record = data->GetVehicle(data->GetCount(GameElementType::Vehicle) - 1);
    return MakeGameElement(record, withBounds);
}

PlayGameElement* MergeElementFactory::MakeWings(int level, bool withBounds) {
    MergeData* data = Data();
    if (!data) return nullptr;
    auto record = data->GetWings(level);
    // As with vehicles, an unknown level shows the last wings.
    if (!record) record = data->GetWings(data->GetCount(GameElementType::Wings) - 1);
    return MakeGameElement(record, withBounds);
}

MoneyBoxElement* MergeElementFactory::MakeMoneyBox(int creatureLevel) {
    MergeData* data = Data();
    if (!data) return nullptr;
    // Null when there is no record for the level: MakeGameElement logs it and the cast passes the
    // null on.
    return dynamic_cast<MoneyBoxElement*>(MakeGameElement(data->GetMoneyBox(creatureLevel), false));
}

IncubatorElement* MergeElementFactory::CreateEgg(int creatureLevel) {
    MergeData* data = MergeData::Instance();
    if (!data) return nullptr;
    auto egg = data->GetEgg(creatureLevel);
    if (!egg) return nullptr;
    auto* view = dynamic_cast<IncubatorElement*>(MakeGameElement(egg, false));
    if (!view) return nullptr;
    // This egg is for display and has no countdown, so the canvas is hidden.
    if (eng::SceneObject* canvas = GameUtils::DeepChild(view->Owner(), "Canvas")) canvas->SetActive(false);
    return view;
}

// ---- board elements ----

MergableElement* MergeElementFactory::MakeMergable(const std::shared_ptr<GameElementInfo>& record) {
    PlayGameElement* view = MakeGameElement(record, false);
    if (!view) return nullptr;
    MergableElement* element = AddComponentIfNeeded<MergableElement>(view);
    // Countdowns measure from this date. A view from the pool gets a new one too, so time spent in
    // its earlier use does not count.
    element->SetCreationDate(eng::DateTime::UtcNow());
    return element;
}

MergableElement* MergeElementFactory::MakeMergableCreature(const std::shared_ptr<MergeCreatureInfo>& record) {
    MergableElement* element = MakeMergable(record);
    if (!element) return nullptr;
    // The record cannot be null here, since MakeGameElement refuses a null one. Only the level is
    // copied into the hook, which therefore keeps neither the record nor this element alive.
    const int level = record->level;
    // Merging two creatures of level 3 with an increase of 1 asks for level 4. If the content has
    // no such record, the result is null and the two do not merge.
    element->MergeIntoHandler = [level](MergableElement*, int increase) { return MakeMergableCreature(level + increase); };
    AddComponentIfNeeded<CreatureBoneNodge>(element);
    return element;
}

MergableElement* MergeElementFactory::MakeMergableVehicle(const std::shared_ptr<MergeVehicleInfo>& record) {
    MergableElement* element = MakeMergable(record);
    if (!element) return nullptr;
    const int level = record->level;
    element->MergeIntoHandler = [level](MergableElement*, int increase) { return MakeMergableVehicle(level + increase); };
    if (auto* anim = element->Owner()->GetComponent<eng::Animator>()) anim->SetTrigger("MergeGrid");
    return element;
}

MergableElement* MergeElementFactory::MakeMergableWings(const std::shared_ptr<MergeWingsInfo>& record) {
    MergableElement* element = MakeMergable(record);
    if (!element) return nullptr;
    const int level = record->level;
    element->MergeIntoHandler = [level](MergableElement*, int increase) { return MakeMergableWings(level + increase); };
    if (auto* anim = element->Owner()->GetComponent<eng::Animator>()) anim->SetTrigger("MergeGrid");
    return element;
}

MergableElement* MergeElementFactory::MakeMergeEgg(const std::shared_ptr<MergeEgg>& record, float timer) {
    MergableElement* element = MakeMergable(record);
    if (!element) return nullptr;
    // The hooks are stored and run later, when the element may already be gone. They hold a
    // reference that can be tested, not a bare pointer.
    eng::Ref<MergableElement> self(element);
    element->MergeIntoHandler = [self](MergableElement* other, int increase) {
        return CreateMergeEgg(self.Get(), other, increase);
    };
    // A count that runs out hatches the slot, while a cancelled one only tries to take the egg out
    // of the hatch queue. The two chains must stay apart, because returning a counting egg to the
    // pool cancels it and must not hatch it.
    AddCountdown(
        element, timer,
        [self] {
            MergeManager* board = MergeManager::Instance();
            if (board && self) board->HatchSlot(self.Get());
        },
        [self] {
            if (MergeManager* board = MergeManager::Instance()) board->TryCancelHatchQueue(self.Get());
        });
    if (auto* egg = dynamic_cast<IncubatorElement*>(element->pge())) egg->SetStats(false);
    return element;
}

MergableElement* MergeElementFactory::MakeMergableMoneyBox(const std::shared_ptr<MergeMoneyBox>& record, float timer) {
    // Tested here to name the kind in the log; a null record would otherwise be stopped only in
    // MakeGameElement, with a general message.
    if (!record) {
        eng::Log::Error("MergeElementFactory: no money box record");
        return nullptr;
    }
    MergableElement* element = MakeMergable(record);
    if (!element) return nullptr;
    auto* box = dynamic_cast<MoneyBoxElement*>(element->pge());
    eng::Ref<MergableElement> self(element);
    eng::Ref<MoneyBoxElement> boxRef(box);
    auto ready = [boxRef] {
        if (MoneyBoxElement* b = boxRef.Get()) b->SetReadyForPress();
    };
    element->MergeIntoHandler = [self](MergableElement* other, int increase) {
        return CreateMergeBox(self.Get(), other, increase);
    };
    element->PressHandler = [boxRef] {
        if (MoneyBoxElement* b = boxRef.Get()) b->OpenBoxAndRecieveMoney();
    };
    // Installs the countdown again after the merge animation. The time left is measured from the
    // creation date, so the second call with the same length does not prolong the wait, and
    // AddCountdown replaces the chains, so the actions are not doubled.
    element->MergeOnFinish = [self, timer, ready] {
        if (self) AddCountdown(self.Get(), timer, ready, nullptr);
    };
    if (box) box->InitBox();
    // With no cancel action, AddCountdown uses the finish action for cancelling too, so a box
    // whose count is cut short also becomes ready.
    AddCountdown(element, timer, ready, nullptr);
    return element;
}

MergableElement* MergeElementFactory::MakeMergableCreature(int level) {
    MergeData* data = Data();
    if (!data) return nullptr;
    auto record = data->GetCreature(level);
    return record ? MakeMergableCreature(record) : NoRecord("creature", level);
}

MergableElement* MergeElementFactory::MakeMergableVehicle(int level) {
    MergeData* data = Data();
    if (!data) return nullptr;
    auto record = data->GetVehicle(level);
    return record ? MakeMergableVehicle(record) : NoRecord("vehicle", level);
}

MergableElement* MergeElementFactory::MakeMergableWings(int level) {
    MergeData* data = Data();
    if (!data) return nullptr;
    auto record = data->GetWings(level);
    return record ? MakeMergableWings(record) : NoRecord("wings", level);
}

// Takes the timer from the caller, as needed when the time is carried over from a merge; the
// overload without it uses the full time calculated from the content.
MergableElement* MergeElementFactory::CreateMergeEgg(int level, float timer) {
    MergeData* data = Data();
    if (!data) return nullptr;
    auto record = data->GetEgg(level);
    return record ? MakeMergeEgg(record, timer) : NoRecord("egg", level);
}

MergableElement* MergeElementFactory::CreateMergeEgg(int level) {
    MergeData* data = Data();
    if (!data) return nullptr;
    auto record = data->GetEgg(level);
    return record ? MakeMergeEgg(record, data->CalcEggTimer(*record)) : NoRecord("egg", level);
}

// The box is chosen by creature level here, whereas a merge chooses it by tier.
MergableElement* MergeElementFactory::MakeMergableMoneyBox(int creatureLevel) {
    MergeData* data = Data();
    if (!data) return nullptr;
    auto record = data->GetMoneyBox(creatureLevel);
    return record ? MakeMergableMoneyBox(record, data->CalcMoneyBoxTimer(*record)) : NoRecord("money box", creatureLevel);
}

// ---- merge results ----

MergableElement* MergeElementFactory::CreateMergeEgg(MergableElement* egg, MergableElement* other, int levelIncrease) {
    MergeData* data = Data();
    if (!data || !egg || !egg->Element()) return nullptr;
    auto record = data->GetEgg(egg->Element()->level + levelIncrease);
    if (!record) return nullptr;
    // The new egg inherits the longer wait: 40 s and 15 s give 40 s. The floor of 0.5 s keeps the
    // timer above 0 when both are done, so the egg goes through a real count and hatches by its
    // finish chain; a timer of 0 would run the cancel chain instead.
    float timer = std::max({TimeLeft(egg), TimeLeft(other), 0.5f});
    return MakeMergeEgg(record, timer);
}

// Goes up exactly one tier and ignores the level increase: tier 2 gives tier 3.
MergableElement* MergeElementFactory::CreateMergeBox(MergableElement* box, MergableElement* other, int) {
    MergeData* data = Data();
    if (!data || !box || !box->Element()) return nullptr;
    auto record = data->GetMoneyBoxByTier(box->Element()->tier + 1);
    if (!record) return nullptr;
    // There is no lower limit here. If both boxes are done the timer is 0, and AddCountdown makes
    // the new box ready and pressable at once.
    return MakeMergableMoneyBox(record, std::max(TimeLeft(box), TimeLeft(other)));
}

// ---- countdowns ----

CountDownEngine* MergeElementFactory::AddCountdown(MergableElement* element, float timer, Action finish, Action cancel) {
    if (!element) return nullptr;
    CountDownEngine* countdown = AddComponentIfNeeded<CountDownEngine>(element);
    auto& update = OnCountDownUpdate();
    auto listeners = update.Snapshot();
    // Assigning replaces the whole chain, which lets the function be called twice for one element
    // without running old actions again.
    countdown->OnFinishCountDown() = {listeners};
    countdown->OnCancelCountDown() = {listeners};
    if (cancel)
        countdown->OnCancelCountDown().push_back(cancel);
    else if (finish)
        countdown->OnCancelCountDown().push_back(finish);
    if (finish) countdown->OnFinishCountDown().push_back(finish);
    eng::Ref<MergableElement> self(element);
    // In the counting case this joins only the finish chain, so cancelling a running count does
    // not make the element pressable.
    auto pressable = [self] {
        if (MergableElement* e = self.Get()) e->SetIsPressable(true);
    };
    if (timer > 0) {
        countdown->StartCountDown(timer);
        countdown->OnFinishCountDown().push_back(pressable);
        // The listeners are told one frame later, when this call has returned and the caller has
        // the element in hand.
        if (!update.IsEmpty()) GameUtils::DelayedFrameActionInvoke(element, listeners, 1);
    } else {
        countdown->CancelCounting();
        pressable();
    }
    eng::Log::Info("Countdown added");
    return countdown;
}

// ---- giving back ----

void MergeElementFactory::DestroyMergableElement(PlayGameElement* view, bool removeForever) {
    if (!view) return;
    eng::SceneObject* object = view->Owner();
    if (CountDownEngine* countdown = object->GetComponent<CountDownEngine>())
        if (countdown->IsCounting()) countdown->CancelCounting();
    // A pooled view may next serve as a plain view off the board, so nothing of the board may stay
    // on it. The components are destroyed at once, not at the end of the frame, because the pool
    // could hand the view out again before that.
    if (!removeForever) {
        if (auto* earn = object->GetComponent<EarnCoinsConroller>()) eng::DestroyNow(earn);
        if (auto* countdown = object->GetComponent<CountDownEngine>()) eng::DestroyNow(countdown);
        if (auto* element = object->GetComponent<MergableElement>()) eng::DestroyNow(element);
        if (auto* tier = GameUtils::DeepChild<eng::Label>(object, "TierTxt")) eng::DestroyNow(tier->Owner());
    }
    ElementsPool().FreeElem(view, removeForever);
}

void MergeElementFactory::FreeUnusedElemets(int level) {
    auto& pool = ElementsPool();
    // Compares the level alone, whatever the kind: with level 5, records of levels 0 to 4 match
    // and level 5 stays. A view without a record is not marked.
    pool.MarkElementsForDestroy([level](PlayGameElement* v) { return v->PlayElement() && v->PlayElement()->level < level; });
    int destroyed = pool.DestroyElements();
    eng::Log::Info(fmt::format("MEF:  Destroyed {} elements", destroyed));
}

// Fills a table of functions in games/common, through which other code can make and destroy views
// without depending on this factory. It must run before the table is used.
void MergeElementFactory::RegisterViews() {
    GameLinks::ElementViews& views = GameLinks::Views();
    views.MakeCreature = &MakeCreature;
    views.MakeVehicle = &MakeVehicle;
    views.MakeWings = &MakeWings;
    // Wrapped because the table deals in scene objects for money boxes, while MakeMoneyBox returns
    // the component, which may be null.
    views.MakeMoneyBox = [](int creatureLevel) -> eng::SceneObject* {
        MoneyBoxElement* box = MakeMoneyBox(creatureLevel);
        return box ? box->Owner() : nullptr;
    };
    views.DestroyElement = &DestroyMergableElement;
    views.ReadyMoneyBoxForGame = [](eng::SceneObject* box) {
        // A null object, or one without a money box component, is ignored.
        if (MoneyBoxElement* view = box ? box->GetComponent<MoneyBoxElement>() : nullptr) view->SetReadyForGame();
    };
}
