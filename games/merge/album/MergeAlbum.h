#pragma once
// The album's scroll list (on "ScrollAlbum"): one group per series in play order, one item per
// creature, each with a model. Unlocked creatures (up to the player's creature level) stand as
// their model from the element factory and open the creature window when pressed; locked ones
// stand as silhouettes from the album's own pool ("LockedCreatures") and do nothing. The layout is
// built once; every load places the models one series a frame; models of series scrolled out of
// view are switched off; FreeAlbum gives them back. Main thread; loading runs as a task of this
// behaviour.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "games/common/MergeObjectsPool.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/tasks/Task.h"
#include "progress/content/GameElementType.h"

namespace eng {
class Button;
class Camera;
class Material;
class RectTransform;
class ScrollView;
class Template;
class Transform;
}
class PlayGameElement;

class MergeAlbum : public eng::GameBehaviour {
public:
    /// A series group is seen when the y of its position in the camera's viewport is in this band.
    static constexpr float kVisibleMin = 0.05f, kVisibleMax = 1.4f;
    /// A series group at that viewport y shows its models (both ends included).
    static bool IsVisibleAt(float viewportY) { return viewportY >= kVisibleMin && viewportY <= kVisibleMax; }

    // Set on the scene.
    /// One series: "Title", "GameBG", "Creatures" (parent of the items), "SliderSeriesCollection".
    std::shared_ptr<eng::Template> seriesGroupPrefab;
    /// One creature: "CreatureSpot" (parent of the model) and "btnOpenCreature".
    std::shared_ptr<eng::Template> creatureItemPrefab;
    std::shared_ptr<eng::Material> UnopenedCreatureMaterial;

    /// Only when the root, the board and the content are ready (else onFail, when given): builds
    /// the layout once, places the models one series a frame, listens to scrolling, onSuccess.
    void LoadAlbum(std::function<void()> onSuccess, std::function<void()> onFail);
    /// Gives every placed model back (silhouettes to the album's pool, creatures destroyed through
    /// the factory) and stops listening to scrolling; nothing without models or groups.
    void FreeAlbum();
    void Show();
    void Hide();
    /// The scroll list is active in the hierarchy.
    bool IsShown() const;
    /// Opens the creature window on the button's creature.
    void OpenCreature(eng::Button* button);
    /// The player's level of that kind is below level.
    static bool IsLevelLocked(int level, GameElementType type);
    /// Bone physics on, left-hand bone off.
    static void RestoreBones(PlayGameElement* view);

    bool isReady() const { return isReady_; }
    bool isRefreshNeeded() const { return isRefreshNeeded_; }
    /// The model placed for a creature level, or null.
    PlayGameElement* PlacedModel(int level) const;
    int PlacedCount() const { return static_cast<int>(creatureMapping_.size()); }
    /// The series group of a series index, or null.
    eng::RectTransform* SeriesGroup(int series) const;
    /// The open button of a creature level, or null.
    eng::Button* CreatureButton(int level) const;
    MergeObjectsPool<PlayGameElement>& lockedPool() { return *poolLockedElements_; }

    void Update() override;
    void OnDestroy() override;

private:
    eng::Task LoadTask(std::function<void()> onSuccess);
    eng::Task BuildLayout();
    eng::Task RefreshItems();
    void Initialize();
    void SetCreatureUI(int level, eng::Transform* spot, eng::Button* button);
    PlayGameElement* GetLockedCreature(int level);
    void UpdateVisibility();
    void UpdateValueChanged();

    eng::Ref<eng::Transform> content_;
    eng::Ref<eng::Camera> cam_;
    eng::Ref<eng::ScrollView> scroll_;
    std::map<std::string, eng::Ref<eng::RectTransform>> creatureUIMapping_;
    std::map<int, eng::Ref<PlayGameElement>> creatureMapping_;
    std::map<int, eng::Ref<eng::Button>> levelToButton_;
    std::map<eng::Button*, int> buttonToCreatureMapping_;
    std::map<int, eng::Ref<eng::RectTransform>> seriesUIMapping_;
    std::set<int> lockedLevels_;
    std::unique_ptr<MergeObjectsPool<PlayGameElement>> poolLockedElements_;
    bool initialized_ = false;
    bool isReady_ = false;
    bool isRefreshNeeded_ = false;
};
