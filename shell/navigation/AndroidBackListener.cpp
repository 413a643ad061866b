/*
 * Keeps a stack of callbacks shared by the whole run and calls the newest one when the back key is
 * pressed.
 */
#include "shell/navigation/AndroidBackListener.h"

#include <algorithm>

#include "shell/startup/AppManager.h"
#include "shell/ui/Hider.h"
#include "platform/input/Keyboard.h"
#include "platform/engine/core/RunState.h"
AndroidBackListener::Statics& AndroidBackListener::S() { return eng::RunState<Statics>(); }


AndroidBackListener::Token AndroidBackListener::Add(std::function<void()> onPress) {
    // Incrementing first makes the first token 1, which keeps 0 free to mean none.
    Token token = ++S().lastToken_;
    S().handlers_.push_back({token, std::move(onPress)});
    return token;
}

void AndroidBackListener::Remove(Token token) {
    // The search goes by token because owners may leave in another order than they came.
    auto it = std::find_if(S().handlers_.begin(), S().handlers_.end(), [token](const Entry& e) { return e.token == token; });
    if (it != S().handlers_.end()) S().handlers_.erase(it);
}

void AndroidBackListener::Update() {
    if (!eng::Keyboard::IsPresent() || !eng::Keyboard::IsEscapePressed()) return;
    AppManager::AnalyticsEvent("AndroidBackButton", {}, false);
    // The event has been sent by now, so a press blocked here, or one that finds no handler, is
    // still reported.
    if (Hider::IsAnyActive()) return;
    if (S().handlers_.empty()) return;
    std::function<void()> top = S().handlers_.back().onPress;
    if (top) top();
}
