#include "shell/navigation/AndroidBackListener.h"

#include <algorithm>

#include "shell/startup/AppManager.h"
#include "shell/ui/Hider.h"
#include "platform/input/Keyboard.h"

AndroidBackListener::Token AndroidBackListener::Add(std::function<void()> onPress) {
    Token token = ++lastToken_;
    handlers_.push_back({token, std::move(onPress)});
    return token;
}

void AndroidBackListener::Remove(Token token) {
    auto it = std::find_if(handlers_.begin(), handlers_.end(), [token](const Entry& e) { return e.token == token; });
    if (it != handlers_.end()) handlers_.erase(it);
}

void AndroidBackListener::Update() {
    if (!eng::Keyboard::IsPresent() || !eng::Keyboard::IsEscapePressed()) return;
    AppManager::AnalyticsEvent("AndroidBackButton", {}, false);
    if (Hider::IsAnyActive()) return;
    if (handlers_.empty()) return;
    std::function<void()> top = handlers_.back().onPress;
    if (top) top();
}
