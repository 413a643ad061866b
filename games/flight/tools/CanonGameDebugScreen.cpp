/*
 * Draws a text field for each listed float of the flying body and writes typed numbers straight
 * back into the body. OnCreate finds the body and copies the member table, OnEnable and OnDisable
 * add and remove this object as a GUI drawer, and OnGui does the rest. The texts are rebuilt from
 * the body on each drawn pass, so the body holds the real state and the strings only mirror it.
 */
#include "games/flight/tools/CanonGameDebugScreen.h"

#include "games/flight/scene/CanonGameManager.h"
#include "games/flight/body/PlayerPivot.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/text/NumberFormat.h"
#include "platform/engine/text/NumberParse.h"
#include "platform/math/FloatMath.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

float CanonGameDebugScreen::GetFloat(Member member, const PlayerPivot* object) {
    return member && object ? object->*member : 0.0f;
}

void CanonGameDebugScreen::SetFloat(Member member, PlayerPivot* object, float value) {
    if (member && object) object->*member = value;
}

// Each row takes 60 units and another 60 cover the title and margins, so 11 rows give a height of
// 720.
eng::GuiRect CanonGameDebugScreen::GroupRect(size_t rows) {
    return {50, 350, 550, 60.0f * static_cast<float>(rows) + 60};
}

void CanonGameDebugScreen::OnCreate() {
    pivot = GameUtils::DeepChild<PlayerPivot>(GetTransform(), "Pivot");
    debugMembers.assign(kPlayerPivotDebugMembers.begin(), kPlayerPivotDebugMembers.end());
    memberInputStrings.clear();
    for (const DebugAttribute& row : debugMembers)
        memberInputStrings.push_back(eng::NumberFormat::Format(GetFloat(row.member, pivot.Get())));
}

void CanonGameDebugScreen::OnEnable() {
    if (eng::ImmediateGui* gui = eng::ImmediateGui::Current()) gui->AddDrawer(this);
}

void CanonGameDebugScreen::OnDisable() {
    if (eng::ImmediateGui* gui = eng::ImmediateGui::Current()) gui->RemoveDrawer(this);
}

void CanonGameDebugScreen::OnGui() {
    // Clearing the flag while debug mode is off makes the body recompute its forces once when the
    // mode comes back.
    if (!CanonGameManager::S().IsDebugParamsOn) isActive = false;
    CanonGameManager* game = CanonGameManager::Instance();
    if (!eng::Application::IsPlaying() || !CanonGameManager::S().IsDebugParamsOn || !game || !game->IsPlaying()) return;
    PlayerPivot* body = pivot.Get();
    if (!isActive) {
        if (body) body->RefreshForces();
        isActive = true;
    }
    // The member list is public and may have changed length since OnCreate, so the texts are
    // resized before they are indexed.
    memberInputStrings.resize(debugMembers.size());
    for (size_t i = 0; i < debugMembers.size(); ++i)
        memberInputStrings[i] = eng::NumberFormat::Format(GetFloat(debugMembers[i].member, body));
    // The styles are copies of the skin's, made on the first drawn pass, so the larger fonts do
    // not alter the shared skin.
    if (!stylesInitialized) {
        labelStyle = eng::ImmediateGui::Skin().label;
        labelStyle.fontSize = 35;
        textFieldStyle = eng::ImmediateGui::Skin().textField;
        textFieldStyle.fontSize = 30;
        stylesInitialized = true;
    }
    eng::ImmediateGui* gui = eng::ImmediateGui::Current();
    gui->BeginGroup(GroupRect(debugMembers.size()), "Debug Settings", eng::ImmediateGui::Skin().window);
    for (size_t i = 0; i < debugMembers.size(); ++i) {
        // Row 0 starts at 40, below the title, and row 2 at 160; the 50-unit fields leave a gap of
        // 10.
        const float y = 40 + 60 * static_cast<float>(i);
        gui->Label({20, y, 340, 50}, std::string(debugMembers[i].Label) + ":", labelStyle);
        const std::string text = gui->TextField({360, y, 150, 50}, memberInputStrings[i], textFieldStyle);
        if (gui->TextChanged()) OnTextChanged(i, text);
    }
    gui->EndGroup();
}

void CanonGameDebugScreen::OnTextChanged(size_t row, const std::string& text) {
    memberInputStrings[row] = text;
    PlayerPivot* body = pivot.Get();
    const Member member = debugMembers[row].member;
    float value = 0;
    // Text that does not parse leaves the member as it was, and the next pass puts the stored
    // value back into the field. A number practically equal to the current value is not written.
    if (eng::NumberParse::TryParseSingle(text, value) && !eng::FloatMath::Approximately(value, GetFloat(member, body)))
        SetFloat(member, body, value);
    if (body) body->RefreshForces();
}
