#pragma once
// The scrolling birth-year picker of the gate's age panel ("YearSelector"). The entries are 99
// years counting down from two years before the current one, with an empty entry (label
// defValue, value -1) placed where remote "DefaultAgePos" says; the picker starts on it. Next
// and Prev move the selection around the ring; each frame the shown position chases the
// selection the short way round, and the entry views, their fades and the agree button follow
// it. The agree button is interactable only while a year (and the extra picker's entry, when
// there is one) is chosen; the overlay button over it is active otherwise. Main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/resources/Resources.h"
#include "platform/math/Vector2.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"

namespace Quorvin::SDK::Components::Common {

class AgeSelector : public eng::GameBehaviour {
public:
    enum class ScrollDir : int { Horizontal = 0, Vertical = 1 };

    /// One entry view: its rect, its label "Text" and its animator (layer 1 is the focus weight).
    struct SelectorData {
        eng::Ref<eng::RectTransform> rect;
        eng::Ref<eng::Label> text;
        eng::Ref<eng::Animator> animator;
    };

    /// One step of the ring chase: the new shown position, whether the views must be redrawn,
    /// and the new located flag.
    struct ChaseStep {
        float pos = 0;
        bool refresh = false;
        bool isLocated = true;
    };

    /// The sound played by Next and Prev.
    static constexpr const char* kChangeSound = "AgeChange";

    // Scene-set fields.
    int visibleCount = 3;
    std::string defValue = "---";
    ScrollDir direction = ScrollDir::Horizontal;
    /// Parent of the entry views; holds the template child "Item".
    eng::Ref<eng::RectTransform> scroller;
    eng::Ref<eng::Button> agreeButton;
    eng::Ref<eng::Button> agreeOverlayButton;
    /// A second picker that must also be set, or none.
    eng::Ref<AgeSelector> extraSelector;
    /// The template the child "Item" was built from; the entry views are copies made from it.
    std::shared_ptr<const eng::Template> itemTemplate;

    /// Fills the entries, selects the empty entry, replaces the template child "Item" by
    /// visibleCount + 2 views, connects the overlay button and draws.
    void Start() override;
    /// Moves the shown position a quarter of the way towards the selection.
    void Update() override;

    /// Selects the next entry (wrapping), resets the picker's animation and plays "AgeChange".
    void Next();
    /// Selects the previous entry (wrapping), as Next.
    void Prev();
    /// A tap on the disabled agree button: fires the animator trigger "Highlight".
    void OnAgreeOverlay();
    /// The selected entry's value; the empty entry logs "Invalid value selected: <label>" and
    /// gives -1.
    int GetSelectedValue() const;
    /// The empty entry is not selected.
    bool IsValidResult() const { return selectedIx != defIx; }

    /// The year entries with the empty entry (see the class comment).
    void InitYearData();
    /// The empty entry, then December to January abbreviated, values 12 down to 1.
    void InitMonthData();

    /// One frame of the chase from pos towards the selected index on a ring of count entries.
    static ChaseStep Chase(float pos, int selected, int count, bool isLocated);

    int selectedIndex() const { return selectedIx; }
    int defaultIndex() const { return defIx; }
    float position() const { return pos; }
    const std::vector<std::string>& labels() const { return labels_; }
    const std::vector<int>& values() const { return values_; }
    const std::vector<SelectorData>& items() const { return items_; }

    /// Where the change sound goes (the audio manager sets it); none: silent.
    static std::function<void(const std::string&)>& PlaySoundAction();

private:
    void Move(int step);
    void Refresh();

    eng::Ref<eng::Animator> animator;
    int itemCount = 0;
    int selectedIx = 0;
    int defIx = 0;
    float pos = 0;
    bool isLocated = true;
    float itemSize = 0;
    eng::Vector2 itemDefPos;
    std::vector<SelectorData> items_;
    std::vector<std::string> labels_;
    std::vector<int> values_;
};

}  // namespace Quorvin::SDK::Components::Common
