/*
 * Builds a scrolling album of creatures grouped by series and fills it with live models. LoadAlbum
 * checks its preconditions and starts LoadTask, which builds the layout once and then puts a model
 * on each empty spot: a silhouette from a pool for locked levels, a factory creature for open
 * ones. Scrolling raises a flag that Update turns into one visibility pass. FreeAlbum gives the
 * models back but keeps the layout, so the next load only has to refill the spots.
 */
#include "games/merge/album/MergeAlbum.h"

#include "games/common/BoneChain.h"
#include "games/merge/album/MergeAlbumManager.h"
#include "games/merge/elements/MergeElementFactory.h"
#include "games/merge/board/MergeManager.h"
#include "games/common/PlayGameElement.h"
#include "games/merge/album/UISeriesProgressBar.h"
#include "platform/engine/text/Format.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/random/Random.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/renderers/Renderer.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/controls/ScrollView.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"
#include "progress/content/MergeCreatureInfo.h"
#include "progress/content/MergeData.h"
#include "progress/content/MergeSeries.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/startup/AppManager.h"
#include "shell/ui/HideElementsController.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

eng::RectTransform* RectOf(eng::SceneObject* object) { return object ? object->GetComponent<eng::RectTransform>() : nullptr; }

}  // namespace

bool MergeAlbum::IsShown() const { return Owner()->ActiveInHierarchy(); }
void MergeAlbum::Show() { Owner()->SetActive(true); }
void MergeAlbum::Hide() { Owner()->SetActive(false); }

// The current level itself is open: at current level 5, level 5 is unlocked and level 6 is locked.
bool MergeAlbum::IsLevelLocked(int level, GameElementType type) { return UserData::GetCurrentLevel(type) < level; }

void MergeAlbum::RestoreBones(PlayGameElement* view) {
    if (!view) return;
    view->SetBones(true);
    view->SetLeftHandBone(false);
}

// Null when no model is placed for the level, as after FreeAlbum. The lookup uses find because
// indexing would insert an empty entry and FreeAlbum tests the map for emptiness.
PlayGameElement* MergeAlbum::PlacedModel(int level) const {
    auto it = creatureMapping_.find(level);
    return it == creatureMapping_.end() ? nullptr : it->second.Get();
}

// The key is the position in OrderedSeries, which the rest of the album also uses as the tier.
eng::RectTransform* MergeAlbum::SeriesGroup(int series) const {
    auto it = seriesUIMapping_.find(series);
    return it == seriesUIMapping_.end() ? nullptr : it->second.Get();
}

eng::Button* MergeAlbum::CreatureButton(int level) const {
    auto it = levelToButton_.find(level);
    return it == levelToButton_.end() ? nullptr : it->second.Get();
}

// ---- loading ----

void MergeAlbum::LoadAlbum(std::function<void()> onSuccess, std::function<void()> onFail) {
    MergeManager* board = MergeManager::Instance();
    MergeData* data = MergeData::Instance();
    // Failure is reported only here. Once the task has started it goes on to onSuccess, even when
    // BuildLayout finds no templates and leaves the album empty.
    if (!AppManager::Ready() || !board || !board->Ready() || !data || !data->IsReady()) {
        if (onFail) onFail();
        return;
    }
    StartTask(LoadTask(std::move(onSuccess)));
}

eng::Task MergeAlbum::LoadTask(std::function<void()> onSuccess) {
    if (!isReady_) {
        Initialize();
        co_await BuildLayout();
    }
    co_await RefreshItems();
    // Added on every load, because FreeAlbum clears the listeners.
    if (eng::ScrollView* scroll = scroll_.Get())
        scroll->onValueChanged.Add([this](eng::Vector2) { UpdateValueChanged(); });
    // The models have just been placed, so the next Update has to decide which of them are
    // visible.
    isRefreshNeeded_ = true;
    if (onSuccess) onSuccess();
}

void MergeAlbum::Initialize() {
    if (initialized_) return;
    if (eng::SceneObject* content = GameUtils::DeepChild(Owner(), "Content")) content_ = content->GetTransform();
    scroll_ = GetComponent<eng::ScrollView>();
    creatureUIMapping_.clear();
    creatureMapping_.clear();
    buttonToCreatureMapping_.clear();
    seriesUIMapping_.clear();
    poolLockedElements_ = std::make_unique<MergeObjectsPool<PlayGameElement>>("LockedCreatures");
    cam_ = eng::Camera::Main();
    initialized_ = true;
}

eng::Task MergeAlbum::BuildLayout() {
    MergeData* data = MergeData::Instance();
    eng::Transform* content = content_.Get();
    if (!data || !content || !seriesGroupPrefab || !creatureItemPrefab) {
        eng::Log::Error("MergeAlbum: no content, templates or merge data; the album stays empty");
        // Marked ready although empty, so later loads skip the build instead of repeating the
        // error.
        isReady_ = true;
        co_return;
    }
    const auto series = data->OrderedSeries();
    // The level runs on across series instead of restarting: two series of 10 creatures get levels
    // 0 to 9 and 10 to 19.
    int level = 0;
    for (int i = 0; i < static_cast<int>(series.size()); ++i) {
        eng::SceneObject* group = eng::Instantiate(*seriesGroupPrefab, content);
        if (!group) continue;
        seriesUIMapping_[i] = RectOf(group);
        if (auto* title = GameUtils::DeepChild<eng::Label>(group, "Title")) title->SetText(series[i]->title);
        if (auto* bg = GameUtils::DeepChild<eng::Image>(group, "GameBG")) bg->SetSprite(data->GetSeriesAlbumBackground(i));
        eng::SceneObject* creatures = GameUtils::DeepChild(group, "Creatures");
        for (const auto& creature : series[i]->creatureElements) {
            // The number is taken before the checks, so a null creature or a failed item does not
            // shift the levels after it. RefreshItems counts in the same way.
            const int n = level++;
            if (!creatures || !creature) continue;
            eng::SceneObject* item = eng::Instantiate(*creatureItemPrefab, creatures->GetTransform());
            if (!item) continue;
            // Tier 2 with id "x" gives the key "2.x". RefreshItems builds the same string to find
            // the item, so both places must change together.
            creatureUIMapping_[std::to_string(creature->tier) + "." + creature->id] = RectOf(item);
            if (auto* button = GameUtils::DeepChild<eng::Button>(item, "btnOpenCreature")) {
                // The two maps serve opposite lookups: OpenCreature goes from button to level,
                // CreatureButton from level to button.
                buttonToCreatureMapping_[button] = n;
                levelToButton_[n] = button;
            }
        }
    }
    // The layout settles over a few frames; switching the group off and on makes it lay out again.
    auto* layout = content->Owner()->GetComponent<eng::VerticalLayoutGroup>();
    co_await eng::NextFrame();
    if (layout) {
        layout->SetEnabled(false);
        layout->SetEnabled(true);
    }
    co_await eng::NextFrame();
    if (layout) {
        layout->SetEnabled(false);
        layout->SetEnabled(true);
    }
    co_await eng::NextFrame();
    // Scrolling comes after the layout passes, since a normalized position depends on the final
    // content height.
    if (eng::ScrollView* scroll = scroll_.Get()) scroll->SetVerticalNormalizedPosition(1);
    isReady_ = true;
}

eng::Task MergeAlbum::RefreshItems() {
    MergeData* data = MergeData::Instance();
    if (!data) co_return;
    const auto series = data->OrderedSeries();
    int level = 0;
    for (int t = 0; t < static_cast<int>(series.size()); ++t) {
        // Waiting a frame before each series spreads the cost of creating its models.
        co_await eng::NextFrame();
        if (eng::RectTransform* group = SeriesGroup(t))
            if (auto* bar = GameUtils::DeepChild<UISeriesProgressBar>(group->Owner(), "SliderSeriesCollection"))
                bar->RefreshByTier(t, true);
        for (const auto& creature : series[t]->creatureElements) {
            const int n = level++;
            if (!creature) continue;
            auto it = creatureUIMapping_.find(std::to_string(creature->tier) + "." + creature->id);
            if (it == creatureUIMapping_.end() || !it->second) continue;
            eng::SceneObject* spot = GameUtils::DeepChild(it->second->Owner(), "CreatureSpot");
            auto* button = GameUtils::DeepChild<eng::Button>(it->second->Owner(), "btnOpenCreature");
            // Filling only empty spots lets the refresh run again without stacking a second model
            // on the first.
            if (spot && spot->GetTransform()->ChildCount() == 0) SetCreatureUI(n, spot->GetTransform(), button);
        }
    }
}

// ---- models ----

void MergeAlbum::SetCreatureUI(int level, eng::Transform* spot, eng::Button* button) {
    const bool locked = IsLevelLocked(level, GameElementType::Creature);
    PlayGameElement* view = nullptr;
    if (locked) {
        view = GetLockedCreature(level);
        // A locked creature's button loses its handlers, so pressing it opens nothing.
        if (button) button->onClick.Clear();
    } else {
        view = MergeElementFactory::MakeCreature(level, false);
        if (button) {
            // Cleared before adding, or each refill would leave one more handler and a single
            // press would open the creature several times.
            button->onClick.Clear();
            eng::Ref<eng::Button> ref(button);
            button->onClick.Add([this, ref] {
                if (eng::Button* b = ref.Get()) OpenCreature(b);
            });
        }
    }
    if (!view) return;
    eng::Transform* t = view->GetTransform();
    t->SetParent(spot, false);
    t->SetLocalScale({1, 1, 1});
    t->SetLocalPosition({0, 0, 0});
    if (eng::Camera* cam = cam_.Get()) t->LookAt(cam->GetTransform()->Position());
    // Only the z angle left by LookAt survives; x and y are overwritten with 0 and 180.
    t->SetLocalEulerAngles({0, 180, t->LocalEulerAngles().z});
    // Stored under the record's own level, because UpdateVisibility walks the levels of the
    // records. The passed level is used only when the view has no record.
    const int recordLevel = view->PlayElement() ? view->PlayElement()->level : level;
    creatureMapping_[recordLevel] = view;
    // Remembers how this view was made. The player's level can rise before FreeAlbum runs, so
    // asking IsLevelLocked again there could send a pooled silhouette to the factory.
    if (locked)
        lockedLevels_.insert(recordLevel);
    else
        lockedLevels_.erase(recordLevel);
    view->SetBones(false);
    view->SetBones(true);
    if (!locked) view->SetLeftHandBone(false);
}

// Looks for a pooled view holding the very same record and builds one from the record's template
// otherwise, so a silhouette is reused only for its own creature. Null when the record, the pool
// or the template is absent, in which case SetCreatureUI leaves the spot empty.
PlayGameElement* MergeAlbum::GetLockedCreature(int level) {
    MergeData* data = MergeData::Instance();
    std::shared_ptr<MergeCreatureInfo> record = data ? data->GetCreature(level) : nullptr;
    if (!record || !poolLockedElements_) return nullptr;
    const GameElementInfo* wanted = record.get();
    PlayGameElement* view = poolLockedElements_->GetElem(
        [wanted](PlayGameElement* v) { return v->PlayElement().get() == wanted; },
        [&record]() -> PlayGameElement* {
            auto tmpl = eng::Resources::Load<eng::Template>(record->PrefabPath());
            eng::SceneObject* object = tmpl ? eng::Instantiate(*tmpl) : nullptr;
            if (!object) {
                eng::Log::Error("MergeAlbum: no template for the silhouette of " + record->id);
                return nullptr;
            }
            PlayGameElement* created = object->GetComponent<PlayGameElement>();
            if (!created) created = object->AddComponent<PlayGameElement>();
            created->SetPlayElement(record);
            object->SetName(eng::Format("{0}{1}", ToString(record->TypeName()), eng::Random::Value()));
            return created;
        });
    if (!view) return nullptr;
    // Applied to reused views too: FreeAlbum shows the hidden parts again before a view goes back
    // to the pool.
    if (auto* hide = view->Owner()->GetComponent<HideElementsController>()) hide->HideHiddenElements();
    for (eng::Renderer* renderer : view->Owner()->GetComponentsInChildren<eng::Renderer>(true))
        renderer->SetSharedMaterials({UnopenedCreatureMaterial});
    for (BoneChain* bone : view->Owner()->GetComponentsInChildren<BoneChain>(true)) eng::Destroy(bone);
    return view;
}

void MergeAlbum::OpenCreature(eng::Button* button) {
    // A button that is not in the map is ignored.
    auto it = buttonToCreatureMapping_.find(button);
    if (it == buttonToCreatureMapping_.end()) return;
    if (MergeAlbumManager* manager = MergeAlbumManager::Instance()) manager->ShowCreatureInWindow(it->second);
}

// Returns each model by the route it came from, silhouettes to the pool and open creatures to the
// factory. A second call finds creatureMapping_ empty and returns at once, so OnDestroy can call
// it after an earlier free.
void MergeAlbum::FreeAlbum() {
    if (creatureMapping_.empty() || seriesUIMapping_.empty()) return;
    for (auto& [level, ref] : creatureMapping_) {
        PlayGameElement* view = ref.Get();
        if (!view) continue;
        // Off its spot at once, so a refresh in the same frame places a new model there.
        view->GetTransform()->SetParent(nullptr);
        if (lockedLevels_.count(level)) {
            if (auto* hide = view->Owner()->GetComponent<HideElementsController>()) hide->ShowHiddenElements();
            poolLockedElements_->FreeElem(view, false);
        } else {
            // The bone first: the view is gone once the factory has destroyed it.
            view->ResetLeftHandBone();
            MergeElementFactory::DestroyMergableElement(view, true);
        }
    }
    creatureMapping_.clear();
    lockedLevels_.clear();
    // Listeners go with the models; the next LoadTask subscribes again.
    if (eng::ScrollView* scroll = scroll_.Get()) scroll->onValueChanged.Clear();
    isRefreshNeeded_ = false;
}

// ---- visibility ----

void MergeAlbum::UpdateValueChanged() {
    // Only marks the work, so several scroll events between two updates cost a single pass.
    if (isReady_) isRefreshNeeded_ = true;
}

void MergeAlbum::Update() {
    // While the album is hidden the flag stays raised, so the pass runs on the first Update after
    // it is shown.
    if (!isReady_ || !IsShown() || !isRefreshNeeded_) return;
    UpdateVisibility();
    isRefreshNeeded_ = false;
}

// Tests one viewport height per series and applies the answer to all its models, so a series
// spanning levels 10 to 19 is switched as a whole. Levels without a placed model are skipped.
void MergeAlbum::UpdateVisibility() {
    MergeData* data = MergeData::Instance();
    eng::Camera* cam = cam_.Get();
    if (!data || !cam) return;
    for (auto& [tier, group] : seriesUIMapping_) {
        if (!group) continue;
        const float y = cam->WorldToViewportPoint(group->Position()).y;
        const bool visible = IsVisibleAt(y);
        auto first = data->GetfirstCreatureInTier(tier);
        auto last = data->GetLastCreatureInTier(tier);
        if (!first || !last) continue;
        for (int level = first->level; level <= last->level; ++level)
            if (PlayGameElement* view = PlacedModel(level)) view->Owner()->SetActive(visible);
    }
}

void MergeAlbum::OnDestroy() {
    // The models leave first: they sit under the items destroyed below and would go down with them
    // instead of returning to the pool or the factory.
    FreeAlbum();
    for (auto& [key, item] : creatureUIMapping_)
        if (item) eng::Destroy(item->Owner());
    creatureUIMapping_.clear();
    buttonToCreatureMapping_.clear();
    levelToButton_.clear();
}
