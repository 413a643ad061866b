#pragma once
// The flight debug screen: while flight debug mode is on and a flight plays (upgrade screen,
// aiming, or the body climbing, flying or gliding), a group "Debug Settings" of the
// immediate-mode GUI shows a label and a text field for each tuning value of the flying body.
// A typed text that reads as a number (invariant culture) and differs from the value sets it;
// the body recomputes its forces after every edit, and once each time the screen comes up.
// On the flight game's object; main thread.
#include <string>
#include <vector>

#include "games/flight/tools/DebugAttribute.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/ui/immediate/ImmediateGui.h"

class PlayerPivot;

class CanonGameDebugScreen : public eng::GameBehaviour, public eng::IGuiDrawer {
public:
    using Member = float PlayerPivot::*;

    /// The edited members, in order.
    std::vector<DebugAttribute> debugMembers;
    /// The text shown in each member's field, by the member's place in debugMembers.
    std::vector<std::string> memberInputStrings;
    eng::GuiStyle labelStyle;
    eng::GuiStyle textFieldStyle;
    bool stylesInitialized = false;
    eng::Ref<PlayerPivot> pivot;
    bool isActive = false;

    /// A member's value, 0 without a member or an object.
    static float GetFloat(Member member, const PlayerPivot* object);
    /// Sets a member; nothing without a member or an object.
    static void SetFloat(Member member, PlayerPivot* object, float value);
    /// The group's rectangle for a number of rows.
    static eng::GuiRect GroupRect(size_t rows);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnGui() override;

private:
    void OnTextChanged(size_t row, const std::string& text);
};
