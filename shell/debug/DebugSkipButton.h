#pragma once
// The overlay's skip button: holds DebugPanel's SkipPressed from the press to the release of the
// pointer that pressed it, and drops it when the button is hidden mid-press. Main thread.
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/ui/events/PointerHandlers.h"

class DebugSkipButton : public eng::GameBehaviour, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
public:
    void OnPointerDown(eng::PointerEventData& data) override;
    void OnPointerUp(eng::PointerEventData& data) override;
    void OnDisable() override;

private:
    bool held_ = false;
};
