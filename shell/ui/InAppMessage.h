#pragma once
// The toast: one panel (the object this manager is on) that shows a short text, optionally rich
// text and an image, and plays its own animation, which deactivates the panel at its end. The
// panel holds a label (the first among its descendants carries the message), a descendant image
// "Image", and an animator on the panel object. A toast shown while another is visible replaces
// the text and the image at once without restarting the animation. A start-up manager. Main thread.
#include <string>

#include "progress/startup/ManagerBase.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class Image;
}

class InAppMessage : public eng::GameBehaviour, public ManagerBase {
public:
    /// Stores its own object as the panel, deactivates it and turns ready.
    void Init() override;
    bool IsReady() override { return ready_; }

    /// The toast panel, or null before Init.
    static eng::SceneObject* panel() { return S().panel_.Get(); }

    /// Show(content, false, none, 1).
    static void Show(const std::string& content);
    /// Every "<br>" becomes a line break; then Show(content, true, none, 1).
    static void ShowRichText(const std::string& content);
    /// Shows the toast: nothing when the content is empty and there is no image (nor before
    /// Init); image, when given, lends its sprite to the panel's "Image" as an override sprite;
    /// animSpeed is the speed of the panel's animator.
    static void Show(const std::string& content, bool supportRichText, eng::Image* image, float animSpeed);


private:
    // State of the run (see eng::RunState).
    struct Statics {
        eng::Ref<eng::SceneObject> panel_;
    };
    static Statics& S();
    bool ready_ = false;
};
