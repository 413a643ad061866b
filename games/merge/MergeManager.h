#pragma once
// The board screen, singleton of the scene "QS_Merge" (its root object). So far it carries the
// entry points the navigation uses: opening (which loads the scene on first use), showing and
// hiding; the board itself comes with the merge game. Started while no flow manager exists (the
// scene was opened on its own), it runs the launch flow. Main thread.
#include <memory>
#include <vector>

#include "platform/engine/GameBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vector3.h"
#include "shell/navigation/IScreen.h"

namespace eng {
class Camera;
class SceneObject;
class Template;
}
class MergableElement;
class MergeSlot;
class MoneyBoxElement;

class MergeManager : public eng::GameBehaviour, public IScreen {
public:
    static constexpr const char* kSceneName = "QS_Merge";
    static constexpr int SLOTS_COUNT = 14;
    static constexpr const char* kLockedSlotsIndexesKey = "LockedSlotsIndexes";
    static constexpr const char* kLockedSlotsIndexesDefault = "7,8,9,10,11,12,13";

    /// The board, or null until its scene is loaded.
    static MergeManager* Instance();
    /// Opens the board through the shell's screen opening (Screens::Open of "QS_Merge").
    static void OpenMerge();

    /// The board finished loading.
    bool Ready() const { return ready_; }
    /// Wires the board once; later calls do nothing.
    void Init();
    /// Makes the board visible; its content is ready at once.
    void Show();
    /// Hides the board.
    void Hide();

    /// The screen: shows the board, then takes the root's splash away; ready with the board;
    /// closing hides it.
    void ShowScreen(const ScreenRequest& request) override;
    bool IsScreenReady() const override { return ready_; }
    void CloseScreen() override { Hide(); }

    void OnCreate() override;
    void Start() override;

    // Slots.
    /// The board slots under "MergeArena" in hierarchy order (slot i has the id i).
    std::vector<MergeSlot*> Slots() const;
    /// Adopts the remote locked-slot list once, then loads every slot from its record or from
    /// the defaults (writing the record).
    void LoadSlots();
    /// Empties every slot without saving.
    void ResetSlots();
    /// After onboarding, with no slot offered and not all open: offers the next listed slot.
    bool TryOpenSlot();
    /// Offers the slot at a position of the locked-slot list (-1: the next one).
    void OpenSlot(int index);
    /// The slot of that number becomes LockedRV and is saved.
    void OpenNewSlot(int index);
    /// Unlocks every locked or offered slot in order.
    void UnlockAllSlots();
    /// A press on an offered slot: the unlock advert and the event "UnlockSlot ".
    void OnPressLockedSlot(MergeSlot* slot);

    // Services of the board elements.
    /// The coin-text template of idle coin earners (set on the scene).
    std::shared_ptr<eng::Template> CoinsTextAnimPref;
    /// The world point under a screen point at the screen depth of "MergeArena" seen by the
    /// board camera "MergeMainCamera", plus zDiff; the screen point itself at depth zDiff when
    /// the board has neither.
    eng::Vector3 ArenaPosition(float x, float y, float zDiff) const;
    /// An egg's countdown ended: it hatches in its slot, or waits in the hatch queue while an
    /// element is dragged.
    void HatchSlot(MergableElement* egg);
    /// Clears the hatch queue when it holds that element; answers whether it did.
    bool TryCancelHatchQueue(MergableElement* element);
    /// Pays the box's coins and removes the box.
    void OpenMoneyBox(MoneyBoxElement* box);

    /// Forgets the instance.
    static void ResetStatics() { instance_.Reset(); }

private:
    inline static eng::Ref<MergeManager> instance_;
    bool initialized_ = false;
    bool ready_ = false;
    eng::Ref<eng::Camera> mainCam_;
    eng::Ref<eng::SceneObject> arena_;
    eng::Ref<MergableElement> elementHatchInQueue_;
    std::vector<eng::Ref<MergeSlot>> slots_;

    int CountUnlockedListedSlots() const;
};
