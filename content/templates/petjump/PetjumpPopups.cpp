/*
 * Builds the button sets of the quit and try-again popups and registers them as two templates.
 * Both come from one builder, which differs only in names, captions, colours and whether the row
 * of option toggles is present. The builder wires no click handlers, so the node names are what
 * other code has to find the controls by.
 */
#include "content/templates/petjump/PetjumpPopups.h"

#include <string>

#include "content/templates/shell/UiBuild.h"

#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"

namespace content {
namespace {

SceneObject* Box(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    return AddBox(parent, {.name = name, .position = pos, .size = size});
}

void Caption(Transform* parent, const std::string& text, float size) { AddText(AddFill(parent, "Text"), text, size); }

const Color kGo{0.22f, 0.62f, 0.36f, 1}, kStop{0.78f, 0.34f, 0.30f, 1};

SceneObject* ButtonBox(const char* name, Transform* parent, Vector2 pos, Vector2 size, Color color, const std::string& text,
                       float fontSize = 34) {
    SceneObject* object = Box(name, parent, pos, size);
    object->AddComponent<eng::Image>()->SetColor(color);
    object->AddComponent<eng::Button>();
    Caption(object->GetTransform(), text, fontSize);
    return object;
}

// The marker is a dark sheet the size of the button, added after the caption so that it lies over
// it. It starts inactive, which makes a new toggle look switched on; showing the marker makes it
// look off.
void Toggle(Transform* parent, const char* name, const char* off, float x, const std::string& text) {
    SceneObject* t = ButtonBox(name, parent, {x, 180}, {132, 100}, {0.25f, 0.45f, 0.75f, 1}, text, 26);
    SceneObject* marker = Box(off, t->GetTransform(), {0, 0}, {132, 100});
    marker->AddComponent<eng::Image>()->SetColor({0.1f, 0.1f, 0.1f, 0.55f});
    Caption(marker->GetTransform(), "off", 28);
    marker->SetActive(false);
}

// The confirm and cancel buttons in the colours of what they do: green goes on playing, red stops.
SceneObject* Content(Transform* parent, const char* name, const char* confirm, Color confirmColor, const char* cancel,
                     Color cancelColor, bool options) {
    SceneObject* root = AddFill(parent, name);
    Transform* t = root->GetTransform();
    if (options) {
        // Toggles 132 wide at a spacing of 146 leave gaps of 14, and the row spans x -212 to 212.
        Toggle(t, "QuitMusicToggle", "MusicOff", -146, "Music");
        Toggle(t, "SoundToggle", "SoundOff", 0, "Sound");
        Toggle(t, "HapticToggle", "HapticOff", 146, "Haptics");
    }
    ButtonBox("ConfirmButton", t, {0, -120}, {320, 96}, confirmColor, confirm);
    // In both popups the cancel button is the one handed to PressedByBack: that is "Keep playing"
    // in the quit popup but "Quit" in the failed one. Swapping the captions would change what that
    // press does.
    PressedByBack(ButtonBox("CancelButton", t, {0, -240}, {320, 96}, cancelColor, cancel)->GetComponent<eng::Button>());
    return root;
}

}  // namespace

void RegisterPetjumpPopups() {
    // Registration runs once per process: the templates are the same in every run.
    static bool done = false;
    if (done) return;
    done = true;
    eng::Resources::RegisterTemplate(kGameQuitPopupContent, [](Transform* p) {
        return Content(p, "GameQuitControls", "Quit", kStop, "Keep playing", kGo, true);
    });
    eng::Resources::RegisterTemplate(kGameFailedPopupContent, [](Transform* p) {
        return Content(p, "GameFailedControls", "Try again", kGo, "Quit", kStop, false);
    });
}

}  // namespace content
